#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/bytes.h"

struct zip;
struct zip_file;

namespace zqd {

// Reads a ZIP archive by its central directory. Every failure throws `Error`.
class ZipReader {
public:
    struct Entry {
        std::string path;
        uint64_t size = 0;

        bool IsDirectory() const { return path.ends_with('/'); }
    };

    // The decrypted, inflated content of one entry. It must not outlive its reader.
    class Stream {
    public:
        // Appends up to `limit` bytes to `buffer` and says how many; 0 at the end. Content that
        // differs from the entry's stated size or checksum throws.
        size_t Read(Bytes& buffer, size_t limit);

    private:
        friend class ZipReader;
        Stream(zip_file* file, uint64_t size);

        std::unique_ptr<zip_file, int (*)(zip_file*)> file_;
        uint64_t remaining_;
    };

    static ZipReader FromFile(const std::string& path);
    // The bytes are not copied and must outlive the reader.
    static ZipReader FromBytes(ByteSpan bytes);

    void SetPassword(std::string password) { password_ = std::move(password); }
    int64_t EntryCount() const;
    Entry EntryAt(int64_t index) const;
    Stream Open(int64_t index) const;

private:
    explicit ZipReader(zip* archive);

    std::unique_ptr<zip, void (*)(zip*)> archive_;
    std::string password_;
};

}  // namespace zqd
