/*
 * Writes the entries to a temporary file with libzip, then reads the finished archive back and
 * removes the file.
 */
#include "tools/pack/archives.h"

#include <zip.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "base/error.h"
#include "base/files.h"

namespace zqd::pack {

Bytes WriteZip(const List<NamedBytes>& files) {
    char pattern[] = "/tmp/zqd-pack-XXXXXX";
    const int handle = mkstemp(pattern);
    if (handle < 0) throw Error("No temporary file for the archive");
    close(handle);
    const std::string path = pattern;

    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) throw Error("The archive cannot be made");
    for (const NamedBytes& file : files) {
        // The 0 leaves the bytes with the caller, and libzip reads them only in zip_close, so
        // files must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, file.content.data(), file.content.size(), 0);
        if (!source || zip_file_add(archive, file.name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // A source belongs to the archive only once zip_file_add has taken it.
            if (source) zip_source_free(source);
            zip_discard(archive);
            throw Error("The archive cannot take " + file.name);
        }
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        throw Error("The archive cannot be written");
    }
    Bytes bytes = ReadFile(path);
    RemoveFile(path);
    return bytes;
}

}  // namespace zqd::pack
