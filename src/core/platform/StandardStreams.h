// A program's standard output and error written straight to their file descriptors, so
// that a write that fails is known with its reason at the end, and a reader that went away
// (a closed pipe) is a failed write rather than the sudden end of the process.
#pragma once

#include <array>
#include <streambuf>
#include <string>

namespace vonnet::platform {

// An output buffer over a file descriptor that keeps the error of its first failed write;
// everything after it is dropped. A terminal gets every text at once (a question, a line of
// progress), anything else in blocks.
class DescriptorBuffer final : public std::streambuf {
  public:
    explicit DescriptorBuffer(int fd);
    ~DescriptorBuffer() override;
    DescriptorBuffer(const DescriptorBuffer&) = delete;
    DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

    // The system's error number of the first write that failed; 0 while none has.
    int error() const noexcept { return error_; }

  protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

  private:
    bool Drain();
    bool WriteAll(const char* data, std::size_t size);

    int fd_;
    bool direct_;
    int error_ = 0;
    std::array<char, 8192> buffer_{};
};

// How the writing to one standard stream ended.
enum class StreamEnd { Complete, ClosedPipe, Failed };

struct OutputCheck {
    StreamEnd out = StreamEnd::Complete;
    StreamEnd err = StreamEnd::Complete;
    std::string outReason;  // the system's text for the output's failure, when Failed
};

// Puts std::cout and std::cerr on descriptors 1 and 2 for its life (the streams
// themselves stay, so that code comparing a stream with std::cout still knows it), and
// ignores SIGPIPE, so that a program that writes into a closed pipe finishes what it is
// doing (a copy into a unit is never cut off half way) and ends quietly afterwards.
class StandardStreams {
  public:
    StandardStreams();
    ~StandardStreams();
    StandardStreams(const StandardStreams&) = delete;
    StandardStreams& operator=(const StandardStreams&) = delete;

    // Flushes both streams, and stdout and stderr of the C library for anything written
    // there, and tells how each ended.
    OutputCheck Finish();

  private:
    DescriptorBuffer out_;
    DescriptorBuffer err_;
    std::streambuf* formerOut_;
    std::streambuf* formerErr_;
};

}  // namespace vonnet::platform
