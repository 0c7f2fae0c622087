/*
 * Wraps libzip so that an archive opens from a file or from memory and its entries are read in
 * pieces, with libzip's failures thrown as `Error`. Both ways of opening create a source and hand
 * it to one shared function, which also settles who frees it. A stream counts down the size stated
 * for its entry and checks each read against it.
 */
#include "qjlib/zip_reader.h"

#include <zip.h>

#include <algorithm>

#include "base/error.h"

namespace zqd {
namespace {

// Owns the error record that the opening calls fill in.
class OpenError {
public:
    OpenError() { zip_error_init(&error_); }
    OpenError(const OpenError&) = delete;
    OpenError& operator=(const OpenError&) = delete;
    ~OpenError() { zip_error_fini(&error_); }

    zip_error_t* Record() { return &error_; }
    [[noreturn]] void Throw() { throw Error(std::string("Cannot open the archive: ") + zip_error_strerror(&error_)); }

private:
    zip_error_t error_;
};

zip_t* OpenArchive(zip_source_t* source, OpenError& error) {
    // A null source means that its creation failed, and the reason is already in `error`.
    if (source == nullptr) {
        error.Throw();
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, error.Record());
    if (archive == nullptr) {
        // libzip takes over the source only when opening succeeds, so after a failure it must be
        // freed here.
        zip_source_free(source);
        error.Throw();
    }
    return archive;
}

[[noreturn]] void ThrowEntryError(const char* reason) {
    throw Error(std::string("Cannot read the archive entry: ") + reason);
}

}  // namespace

ZipReader::Stream::Stream(zip_file* file, uint64_t size) : file_(file, zip_fclose), remaining_(size) {}

size_t ZipReader::Stream::Read(Bytes& buffer, size_t limit) {
    // One byte is asked for even at the stated end: that read verifies the checksum.
    const size_t wanted = std::min<uint64_t>(limit, std::max<uint64_t>(remaining_, 1));
    const size_t start = buffer.size();
    buffer.resize(start + wanted);
    const zip_int64_t result = zip_fread(file_.get(), buffer.data() + start, wanted);
    if (result < 0) {
        ThrowEntryError(zip_file_strerror(file_.get()));
    }
    const auto count = static_cast<size_t>(result);
    buffer.resize(start + count);
    // Catches content of the wrong length either way: a byte that arrives with 0 remaining, or an
    // end reached with 10 still remaining.
    if (count > remaining_ || (count == 0 && remaining_ > 0)) {
        ThrowEntryError("its size is not as stated");
    }
    remaining_ -= count;
    return count;
}

// `zip_discard` closes the archive without writing anything back, which suits a read-only one.
ZipReader::ZipReader(zip* archive) : archive_(archive, zip_discard) {}

ZipReader ZipReader::FromFile(const std::string& path) {
    OpenError error;
    return ZipReader(OpenArchive(zip_source_file_create(path.c_str(), 0, 0, error.Record()), error));
}

ZipReader ZipReader::FromBytes(ByteSpan bytes) {
    OpenError error;
    // The 0 after the size tells libzip not to free the bytes, which stay the caller's.
    return ZipReader(OpenArchive(zip_source_buffer_create(bytes.data(), bytes.size(), 0, error.Record()), error));
}

int64_t ZipReader::EntryCount() const {
    return zip_get_num_entries(archive_.get(), 0);
}

ZipReader::Entry ZipReader::EntryAt(int64_t index) const {
    zip_stat_t stat;
    if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
        ThrowEntryError(zip_strerror(archive_.get()));
    }
    // A `std::string` cannot be built from a null pointer, so a missing name becomes the empty
    // text.
    return {stat.name != nullptr ? stat.name : "", stat.size};
}

ZipReader::Stream ZipReader::Open(int64_t index) const {
    // The size is fetched before the entry is opened, so a failure here leaves no file handle to
    // close.
    const uint64_t size = EntryAt(index).size;
    zip_file_t* file = zip_fopen_index_encrypted(archive_.get(), static_cast<zip_uint64_t>(index), 0,
                                                 password_.empty() ? nullptr : password_.c_str());
    if (file == nullptr) {
        ThrowEntryError(zip_strerror(archive_.get()));
    }
    return {file, size};
}

}  // namespace zqd
