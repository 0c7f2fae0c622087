#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "base/background_work.h"
#include "base/bytes.h"
#include "base/shared.h"

namespace zqd {

// Small file operations, and writing files without waiting for the disk.
class QJX_File {
public:
    class FileWriteThread;

    static void BytesToFileBackground(std::string filepath, Bytes bytes);
    // Bytes that the caller keeps too, unchanged: the file is written from them, not from a copy.
    static void BytesToFileBackground(std::string filepath, Shared<const Bytes> bytes);

    // Replaces the characters that no file name may hold.
    static std::string ValidFileNameConvert(std::string_view src, char replace_char);
    // Everything from the first dot on: ".tar.gz".
    static std::string GetFileExtentionFull(std::string_view filename);

    // The file's MD5 digest in Base64; empty when the file is missing or cannot be read.
    static std::string MD5Hash(const std::string& filepath);
    static bool MD5HashCheck(const std::string& filepath, std::string_view base_64_md5);
};

// Writes queued files one at a time, in order, on a thread that lives while there is work. What is
// still queued when the program ends is written first.
class QJX_File::FileWriteThread {
public:
    static FileWriteThread& Instance();
    ~FileWriteThread();

    void AddWriter(std::string filePath, Shared<const Bytes> bytes);
    // Starts a worker unless one is running.
    void BeginWrite();
    // Discards the writes that have not begun, and waits for the one under way.
    void StopAll();
    // Waits until everything queued is written.
    void WaitUntilIdle();

    int QueueCount() const;
    bool IsWorking() const;

private:
    struct WriteData {
        std::string m_FilePath;
        Shared<const Bytes> m_Data;

        void Write() const;
    };

    FileWriteThread() = default;
    std::optional<WriteData> TakeNextOrRetire();
    bool HasNextOrRetire();
    // Under the lock: with an empty queue the worker counts as ended.
    bool RetiresIfIdle();
    void Work();

    mutable std::mutex mLock;
    std::condition_variable mIdle;
    std::deque<WriteData> mWriteQueue;
    std::thread mWorkerThread;
    bool mIsWorking = false;
    // Held while a worker has writes to make.
    std::optional<BackgroundWork::Scope> mWork;
};

}  // namespace zqd
