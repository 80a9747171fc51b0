// An open file descriptor, closed when it goes.
#ifndef KORVEL_BASE_FILE_DESCRIPTOR_H
#define KORVEL_BASE_FILE_DESCRIPTOR_H

#include <unistd.h>

#include <utility>

namespace korvel::base {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

    // Returns close()'s answer: a write may first fail here.
    int Close() { return ::close(std::exchange(fd_, -1)); }

  private:
    int fd_;
};

}  // namespace korvel::base

#endif
