/*
 * Writes files on a background thread and computes MD5 digests of files. A background write is
 * queued under a lock, and a worker thread is started if none is running; the worker takes items
 * from the front until the queue is empty, then retires. `mLock` guards the queue, the working
 * flag and the work scope, which change together so that callers and worker agree on whether a
 * worker exists. Digests are computed on the calling thread.
 */
#include "qjlib/qjx_file.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "base/digest.h"
#include "base/files.h"
#include "base/guards.h"
#include "base/text.h"
#include "core/debug.h"

namespace zqd {
namespace {

// A file of 150000 bytes is read as 65536, 65536 and 18928 bytes, so memory use does not grow with
// the file.
constexpr size_t kDigestChunkSize = 64 * 1024;
constexpr std::chrono::milliseconds kPauseBetweenWrites{1};

Bytes DigestOfFile(const std::string& path) {
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rbe"), std::fclose);
    if (!file) {
        throw FileError("open", path);
    }
    Digest digest(Digest::Kind::Md5);
    Bytes chunk(kDigestChunkSize);
    while (const size_t count = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
        digest.Update(ByteSpan(chunk).first(count));
    }
    // `fread` returns 0 both at the end and on an error; without this check a partly read file
    // would yield a plausible digest.
    if (std::ferror(file.get()) != 0) {
        throw FileError("read", path);
    }
    return digest.Finish();
}

}  // namespace

void QJX_File::BytesToFileBackground(std::string filepath, Bytes bytes) {
    BytesToFileBackground(std::move(filepath), MakeShared<const Bytes>(std::move(bytes)));
}

void QJX_File::BytesToFileBackground(std::string filepath, Shared<const Bytes> bytes) {
    FileWriteThread::Instance().AddWriter(std::move(filepath), std::move(bytes));
}

std::string QJX_File::ValidFileNameConvert(std::string_view src, char replace_char) {
    std::string name(src);
    std::ranges::replace_if(
        name, [](char c) { return c == '\0' || c == '/'; }, replace_char);
    return name;
}

std::string QJX_File::GetFileExtentionFull(std::string_view filename) {
    // Without a dot, `find` gives `npos`, which `substr` would reject by throwing; the minimum
    // turns it into the size and so into an empty result. A dot in a folder name counts too, so
    // pass a bare file name.
    return std::string(filename.substr(std::min(filename.find('.'), filename.size())));
}

std::string QJX_File::MD5Hash(const std::string& filepath) {
    if (!FileExists(filepath)) {
        return {};
    }
    try {
        return ToBase64(DigestOfFile(filepath));
    } catch (const Error& failure) {
        Debug::LogWarning(failure.what());
        return {};
    }
}

bool QJX_File::MD5HashCheck(const std::string& filepath, std::string_view base_64_md5) {
    const std::string digest = MD5Hash(filepath);
    // The digest is empty after a failure, so a missing file does not match even when the expected
    // text is empty. The comparison is exact, as case matters in Base64.
    return !digest.empty() && digest == base_64_md5;
}

void QJX_File::FileWriteThread::WriteData::Write() const {
    try {
        WriteFileAtomically(m_FilePath, *m_Data);
    } catch (const std::exception& failure) {
        // An exception that left the thread function would end the program. Here a failed file
        // costs a warning and the worker goes on with the next.
        Debug::LogWarning(failure.what());
    }
}

QJX_File::FileWriteThread& QJX_File::FileWriteThread::Instance() {
    static FileWriteThread writer;
    return writer;
}

QJX_File::FileWriteThread::~FileWriteThread() {
    if (mWorkerThread.joinable()) {
        mWorkerThread.join();
    }
}

void QJX_File::FileWriteThread::AddWriter(std::string filePath, Shared<const Bytes> bytes) {
    {
        const std::scoped_lock lock(mLock);
        // The lock is released before `BeginWrite`, which takes it again; `std::mutex` is not
        // recursive. If a running worker takes this item in between and retires, the new worker
        // just finds the queue empty.
        mWriteQueue.push_back({std::move(filePath), std::move(bytes)});
    }
    BeginWrite();
}

void QJX_File::FileWriteThread::BeginWrite() {
    const std::scoped_lock lock(mLock);
    if (mIsWorking) {
        return;
    }
    // A retired worker never takes the lock again, so it can be joined under it.
    if (mWorkerThread.joinable()) {
        mWorkerThread.join();
    }
    mWork.emplace();
    mWorkerThread = std::thread(&FileWriteThread::Work, this);
    // Set after the thread starts but under the same lock, which the worker needs for its first
    // step, so it cannot retire before the flag is set.
    mIsWorking = true;
}

void QJX_File::FileWriteThread::StopAll() {
    {
        const std::scoped_lock lock(mLock);
        mWriteQueue.clear();
    }
    WaitUntilIdle();
}

void QJX_File::FileWriteThread::WaitUntilIdle() {
    std::unique_lock lock(mLock);
    // Items added during the wait prolong it, as the flag falls only once the queue is empty.
    mIdle.wait(lock, [this] { return !mIsWorking; });
}

int QJX_File::FileWriteThread::QueueCount() const {
    const std::scoped_lock lock(mLock);
    // The file being written has already left the queue, so the count can be 0 while `IsWorking`
    // is true.
    return static_cast<int>(mWriteQueue.size());
}

bool QJX_File::FileWriteThread::IsWorking() const {
    const std::scoped_lock lock(mLock);
    return mIsWorking;
}

// Finding the queue empty and retiring are one step, so no item is ever left without a worker.
std::optional<QJX_File::FileWriteThread::WriteData> QJX_File::FileWriteThread::TakeNextOrRetire() {
    const std::scoped_lock lock(mLock);
    if (RetiresIfIdle()) return std::nullopt;
    // The item is moved out so that the slow write happens without the lock and callers can go on
    // queueing.
    WriteData next = std::move(mWriteQueue.front());
    mWriteQueue.pop_front();
    return next;
}

bool QJX_File::FileWriteThread::HasNextOrRetire() {
    const std::scoped_lock lock(mLock);
    return !RetiresIfIdle();
}

bool QJX_File::FileWriteThread::RetiresIfIdle() {
    if (!mWriteQueue.empty()) return false;
    mIsWorking = false;
    mWork.reset();
    mIdle.notify_all();
    return true;
}

// The pause comes between two files: a worker with nothing left to write ends at once, rather than a pause later.
void QJX_File::FileWriteThread::Work() {
    for (std::optional<WriteData> item = TakeNextOrRetire(); item; item = TakeNextOrRetire()) {
        item->Write();
        if (!HasNextOrRetire()) return;
        std::this_thread::sleep_for(kPauseBetweenWrites);
    }
}

}  // namespace zqd
