#include "foundation/io/FileStream.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

namespace vkl {

namespace {

// Large enough that a record of many small values costs one system call per
// 64 KiB; reads and writes of at least this size bypass the buffer.
constexpr int64_t StreamBufferSize = int64_t{64} * 1024;

enum class BufferUse { None, Reading, Writing };

// Files at least this large are held in pages mapped for them alone: the
// allocator then keeps its own limits for the blocks the reader makes, and
// the pages go back to the system when the stream is closed.
constexpr int64_t MappedFileBytes = int64_t{256} * 1024;

// The bytes of a whole file in memory.
struct FileBytes {
    char* data = nullptr;
    size_t length = 0;
    bool mapped = false;

    FileBytes() = default;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;
    ~FileBytes() { Release(); }

    // False when the memory cannot be had.
    bool Allocate(size_t n)
    {
        Release();
        if (static_cast<int64_t>(n) >= MappedFileBytes) {
            void* pages = mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (pages == MAP_FAILED)
                return false;
            data = static_cast<char*>(pages);
            mapped = true;
        } else {
            data = new (std::nothrow) char[std::max<size_t>(n, 1)];
            if (!data)
                return false;
        }
        length = n;
        return true;
    }

    void Release()
    {
        if (mapped)
            munmap(data, length);
        else
            delete[] data;
        data = nullptr;
        length = 0;
        mapped = false;
    }
};

// Why a write to `device` failed, in words the user can act on: a full disk
// and the file-size limit of the system are said plainly (the system's own
// text for them may reach the user only as "unknown error"); anything else
// as the system says it. `code` is errno right after the failure.
QString WriteFailureText(int code, const QFileDevice& device)
{
    const QString folder = QFileInfo(device.fileName()).absolutePath();
    const QStorageInfo storage(folder);
    if (code == ENOSPC || code == EDQUOT || (storage.isValid() && storage.bytesAvailable() == 0))
        return QStringLiteral("磁盘已满，没有空间写入文件。请腾出磁盘空间后再试。");
    if (code == EFBIG)
        return QStringLiteral("文件超过了系统允许的大小。");
    return device.errorString();
}

} // namespace

// Every handle the table gives out is one of these.
struct FileStreamBody : FileStream {
    std::unique_ptr<QFileDevice> device;
    QSaveFile* saveFile = nullptr; // the device, when the file is written through a temporary file
    bool canRead = false;
    bool canWrite = false;

    QString errorText; // the reason of the first failed write or flush

    // Marks the stream broken and keeps the device's reason of the first failure.
    void Break()
    {
        const int code = errno;
        if (!broken && errorText.isEmpty())
            errorText = WriteFailureText(code, *device);
        broken = true;
    }

    // A file opened for reading alone is read whole when it is opened:
    // `whole` then holds every byte of it (memory points there), reads
    // are copies from memory and `buffer` is not used.
    bool inMemory = false;
    FileBytes whole;
    std::unique_ptr<char[]> buffer;
    BufferUse use = BufferUse::None;
    int64_t bufferStart = 0;  // file offset of buffer[0]
    int64_t bufferLength = 0; // bytes of the buffer in use

    bool AnyFlag() const { return atEnd || failed || broken; }

    // Writes the pending bytes of the buffer to the file; false when they
    // could not all be written.
    bool Flush()
    {
        if (use != BufferUse::Writing) {
            use = BufferUse::None;
            return true;
        }
        use = BufferUse::None;
        if (bufferLength == 0)
            return true;
        const bool ok = device->seek(bufferStart) && device->write(buffer.get(), bufferLength) == bufferLength;
        bufferLength = 0;
        return ok;
    }

    // Reads the whole file into memory; false (nothing changed) when the
    // memory cannot be had. A file that shrank since its size was taken ends
    // where the read ended.
    bool LoadWhole()
    {
        const int64_t expected = size;
        if (!whole.Allocate(static_cast<size_t>(expected)))
            return false;
        int64_t got = 0;
        while (got < expected) {
            const int64_t read = device->read(whole.data + got, expected - got);
            if (read <= 0)
                break;
            got += read;
        }
        size = got;
        memory = whole.data;
        inMemory = true;
        device->close();
        return true;
    }

    bool ReadDirect(char* destination, int64_t n)
    {
        return device->seek(position) && device->read(destination, n) == n;
    }

    // Loads the buffer from the current position; false when the file holds
    // fewer than `needed` bytes there.
    bool Fill(int64_t needed)
    {
        use = BufferUse::None;
        if (!device->seek(position))
            return false;
        const int64_t got = device->read(buffer.get(), StreamBufferSize);
        if (got < needed)
            return false;
        use = BufferUse::Reading;
        bufferStart = position;
        bufferLength = got;
        return true;
    }
};

namespace {

// The whole stream behind a handle.
FileStreamBody* Body(FileStream* handle)
{
    return static_cast<FileStreamBody*>(handle);
}

const FileStreamBody* Body(const FileStream* handle)
{
    return static_cast<const FileStreamBody*>(handle);
}

} // namespace

namespace {

// The files that ScopedUnreadableFile makes unreadable, by absolute path. The
// count lets every open skip the lock while no file is listed.
struct UnreadableFiles {
    std::mutex lock;
    std::vector<QString> paths;
    std::atomic<int> count{0};
};

UnreadableFiles& Unreadable()
{
    static UnreadableFiles files;
    return files;
}

QString AbsoluteFilePath(const QString& path)
{
    return QFileInfo(path).absoluteFilePath();
}

bool IsUnreadable(const QString& path)
{
    UnreadableFiles& files = Unreadable();
    if (files.count.load() == 0)
        return false;
    const QString absolute = AbsoluteFilePath(path);
    const std::lock_guard guard(files.lock);
    return std::find(files.paths.begin(), files.paths.end(), absolute) != files.paths.end();
}

int32_t ClampPosition(int64_t position)
{
    return static_cast<int32_t>(std::min<int64_t>(position, std::numeric_limits<int32_t>::max()));
}

std::unique_ptr<FileStreamBody> OpenDevice(std::unique_ptr<QFileDevice> device, QIODevice::OpenMode mode,
                                           QString* errorText)
{
    if (mode.testFlag(QIODevice::ReadOnly) && IsUnreadable(device->fileName())) {
        if (errorText)
            *errorText = QStringLiteral("Permission denied");
        return nullptr;
    }
    if (!device->open(mode | QIODevice::Unbuffered) && !device->open(mode)) {
        if (errorText)
            *errorText = device->errorString();
        return nullptr;
    }
    auto stream = std::make_unique<FileStreamBody>();
    stream->canRead = mode.testFlag(QIODevice::ReadOnly);
    stream->canWrite = mode.testFlag(QIODevice::WriteOnly);
    stream->size = stream->canRead ? device->size() : 0;
    stream->device = std::move(device);
    // Files a reader parses are read into memory at once; a file too large
    // for the stream's positions, and one also opened for writing, go
    // through the buffer.
    const bool whole = stream->canRead && !stream->canWrite && stream->size <= std::numeric_limits<int32_t>::max() &&
                       stream->LoadWhole();
    if (!whole)
        stream->buffer = std::make_unique<char[]>(StreamBufferSize);
    return stream;
}

FileStream* OpenForWriting(const QString& name, QString* errorText = nullptr)
{
    if (name.isEmpty()) {
        if (errorText)
            *errorText = QStringLiteral("没有文件名");
        return nullptr;
    }
    auto file = std::make_unique<QSaveFile>(name);
    QSaveFile* saveFile = file.get();
    std::unique_ptr<FileStreamBody> stream = OpenDevice(std::move(file), QIODevice::WriteOnly, errorText);
    if (!stream)
        return nullptr;
    stream->saveFile = saveFile;
    return stream.release();
}

FileStream* OpenExisting(const QString& name, QIODevice::OpenMode mode, QString* errorText = nullptr)
{
    const QFileInfo info(name);
    if (name.isEmpty() || !info.isFile()) {
        if (errorText)
            *errorText = info.exists() ? QStringLiteral("不是文件") : QStringLiteral("文件不存在");
        return nullptr;
    }
    return OpenDevice(std::make_unique<QFile>(name), mode, errorText).release();
}

} // namespace

bool StreamAtEnd(const FileStream* given)
{
    const FileStreamBody* const handle = Body(given);
    return handle->atEnd;
}

bool StreamFailed(const FileStream* given)
{
    const FileStreamBody* const handle = Body(given);
    return handle->failed;
}

bool StreamBroken(const FileStream* given)
{
    const FileStreamBody* const handle = Body(given);
    return handle->broken;
}

void FailStream(FileStream* given)
{
    FileStreamBody* const handle = Body(given);
    handle->failed = true;
}

int64_t StreamBytesLeft(const FileStream* given)
{
    const FileStreamBody* const handle = Body(given);
    if (handle->AnyFlag())
        return 0;
    return std::max<int64_t>(0, handle->size - handle->position);
}

bool CountFits(FileStream* given, int64_t count, int64_t elementSize)
{
    FileStreamBody* const handle = Body(given);
    if (handle->failed || handle->broken)
        return false;
    if (count < 0 || elementSize < 0 || (elementSize > 0 && count > StreamBytesLeft(handle) / elementSize)) {
        handle->failed = true;
        return false;
    }
    return true;
}

bool CloseFileStreamChecked(FileStream* handle, QString* errorText)
{
    if (!handle)
        return false;
    const std::unique_ptr<FileStreamBody> stream(Body(handle));
    if (!stream->Flush())
        stream->Break();
    bool ok = !stream->broken;
    if (stream->saveFile) {
        if (stream->broken)
            stream->saveFile->cancelWriting();
        errno = 0;
        const bool committed = stream->saveFile->commit();
        const int code = errno;
        if (!committed && ok) {
            ok = false;
            stream->errorText = WriteFailureText(code, *stream->saveFile);
        }
    } else {
        stream->device->close();
    }
    if (!ok && errorText)
        *errorText = stream->errorText;
    return ok;
}

FileStream* OpenFileStreamReporting(const QString& name, int32_t mode, QString& errorText)
{
    switch (mode) {
    case FileModeRead:
        return OpenExisting(name, QIODevice::ReadOnly, &errorText);
    case FileModeWrite:
        return OpenForWriting(name, &errorText);
    case FileModeReadWrite:
        return OpenExisting(name, QIODevice::ReadWrite, &errorText);
    default:
        errorText = QStringLiteral("未知的打开方式");
        return nullptr;
    }
}

bool RecoverStream(FileStream* given)
{
    FileStreamBody* const handle = Body(given);
    if (handle->broken)
        return false;
    handle->failed = false;
    handle->atEnd = false;
    return true;
}

ScopedUnreadableFile::ScopedUnreadableFile(const QString& path) : path_(AbsoluteFilePath(path))
{
    UnreadableFiles& files = Unreadable();
    const std::lock_guard guard(files.lock);
    files.paths.push_back(path_);
    files.count.store(static_cast<int>(files.paths.size()));
}

ScopedUnreadableFile::~ScopedUnreadableFile()
{
    UnreadableFiles& files = Unreadable();
    const std::lock_guard guard(files.lock);
    const auto found = std::find(files.paths.begin(), files.paths.end(), path_);
    if (found != files.paths.end())
        files.paths.erase(found);
    files.count.store(static_cast<int>(files.paths.size()));
}

} // namespace vkl

using vkl::FileStream;

FileStream* OpenFileStream(const QString& name)
{
    return vkl::OpenForWriting(name);
}

FileStream* OpenFileStreamMode(const QString& name, int32_t mode)
{
    switch (mode) {
    case FileModeRead:
        return vkl::OpenExisting(name, QIODevice::ReadOnly);
    case FileModeWrite:
        return vkl::OpenForWriting(name);
    case FileModeReadWrite:
        return vkl::OpenExisting(name, QIODevice::ReadWrite);
    default:
        return nullptr;
    }
}

void CloseFileStream(FileStream* handle)
{
    vkl::CloseFileStreamChecked(handle);
}

int32_t FileSeek(FileStream* given, int32_t offset, int32_t origin)
{
    vkl::FileStreamBody* const handle = vkl::Body(given);
    handle->atEnd = false;
    if (handle->failed || handle->broken) {
        handle->failed = true;
        return -1;
    }
    int64_t base = 0;
    switch (origin) {
    case 0:
        base = 0;
        break;
    case 1:
        base = handle->position;
        break;
    case 2:
        base = handle->size;
        break;
    default:
        return vkl::ClampPosition(handle->position);
    }
    const int64_t target = base + offset;
    if (target >= 0)
        handle->position = target;
    return vkl::ClampPosition(handle->position);
}

int32_t FileRead(FileStream* given, void* buffer, int32_t n)
{
    vkl::FileStreamBody* const handle = vkl::Body(given);
    if (handle->AnyFlag()) {
        handle->failed = true;
        return handle->broken ? -1 : 0;
    }
    if (n < 0 || (n > 0 && !buffer) || !handle->canRead) {
        handle->failed = true;
        return 0;
    }
    if (n == 0)
        return 0;
    if (handle->inMemory && handle->position + n <= handle->size) {
        std::memcpy(buffer, handle->memory + handle->position, static_cast<size_t>(n));
        handle->position += n;
        return 0;
    }
    if (handle->position + n > handle->size) {
        // Too few bytes remain: copy none of them.
        handle->atEnd = true;
        handle->failed = true;
        return 0;
    }
    auto* destination = static_cast<char*>(buffer);
    const bool buffered = handle->use == vkl::BufferUse::Reading && handle->position >= handle->bufferStart &&
                          handle->position + n <= handle->bufferStart + handle->bufferLength;
    if (!buffered) {
        if (!handle->Flush()) {
            handle->Break();
            return -1;
        }
        if (n >= vkl::StreamBufferSize) {
            if (!handle->ReadDirect(destination, n)) {
                handle->failed = true;
                return 0;
            }
            handle->position += n;
            return 0;
        }
        if (!handle->Fill(n)) {
            // The file shrank under the stream.
            handle->atEnd = true;
            handle->failed = true;
            return 0;
        }
    }
    std::memcpy(destination, handle->buffer.get() + (handle->position - handle->bufferStart), static_cast<size_t>(n));
    handle->position += n;
    return 0;
}

int32_t FileWrite(FileStream* given, const void* buffer, int32_t n)
{
    vkl::FileStreamBody* const handle = vkl::Body(given);
    if (handle->AnyFlag() || n < 0 || (n > 0 && !buffer) || !handle->canWrite) {
        if (!handle->broken && handle->errorText.isEmpty())
            handle->errorText = QStringLiteral("文件不能写入");
        handle->broken = true;
        return -1;
    }
    if (n == 0)
        return 0;
    const auto* source = static_cast<const char*>(buffer);
    if (handle->use == vkl::BufferUse::Reading)
        handle->use = vkl::BufferUse::None;
    const bool appends = handle->use == vkl::BufferUse::Writing &&
                         handle->position == handle->bufferStart + handle->bufferLength &&
                         handle->bufferLength + n <= vkl::StreamBufferSize;
    if (!appends) {
        if (!handle->Flush()) {
            handle->Break();
            return -1;
        }
        if (n >= vkl::StreamBufferSize) {
            if (!handle->device->seek(handle->position) || handle->device->write(source, n) != n) {
                handle->Break();
                return -1;
            }
            handle->position += n;
            handle->size = std::max(handle->size, handle->position);
            return 0;
        }
        handle->use = vkl::BufferUse::Writing;
        handle->bufferStart = handle->position;
        handle->bufferLength = 0;
    }
    std::memcpy(handle->buffer.get() + handle->bufferLength, source, static_cast<size_t>(n));
    handle->bufferLength += n;
    handle->position += n;
    handle->size = std::max(handle->size, handle->position);
    return 0;
}

const TFileIOTable FileIOTable = {&OpenFileStream, &OpenFileStreamMode, &CloseFileStream,
                                  &FileSeek,       &FileRead,           &FileWrite};
