// An open file, closed when it goes: a descriptor on POSIX, a HANDLE on Windows.
#ifndef KORVEL_BASE_FILE_HANDLE_H
#define KORVEL_BASE_FILE_HANDLE_H

#include <cstdint>
#include <utility>

namespace korvel::base {

class FileHandle {
  public:
    // Wide enough for either; -1 is "none" for both (INVALID_HANDLE_VALUE on Windows).
    using Native = std::intptr_t;
    static constexpr Native kNone = -1;

    explicit FileHandle(Native native = kNone) : native_(native) {}
    ~FileHandle() { Close(); }
    FileHandle(FileHandle&& other) noexcept : native_(std::exchange(other.native_, kNone)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            Close();
            native_ = std::exchange(other.native_, kNone);
        }
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    Native Get() const { return native_; }
    bool IsOpen() const { return native_ != kNone; }

    // False when closing failed: a write may first fail here. Releases a lock this handle took.
    bool Close();

  private:
    Native native_;
};

}  // namespace korvel::base

#endif
