/*
 * Works out a clip's duration by walking the RIFF chunks with positioned reads, leaving the
 * samples unread. The format chunk has to come before the data chunk, whose length gives the frame
 * count and ends the walk. A failed read or check gives nullopt.
 */
#include "platform/audio/WavHeader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

namespace eng {

namespace {

// The top byte is widened to unsigned first, as shifting it by 24 could run into the sign bit of
// int.
uint32_t le32(const unsigned char* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

class File {
public:
    explicit File(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~File() {
        if (fd_ >= 0) ::close(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool ok() const { return fd_ >= 0; }
    bool size(uint64_t& out) const {
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return false;
        out = static_cast<uint64_t>(st.st_size);
        return true;
    }
    bool readAt(uint64_t offset, unsigned char* buf, size_t n) const {
        // A short read counts as failure, so a partly filled buffer is not parsed.
        return ::pread(fd_, buf, n, static_cast<off_t>(offset)) == static_cast<ssize_t>(n);
    }

private:
    int fd_;
};

}  // namespace

std::optional<double> wavSecondsFromHeader(const std::string& path) {
    File f(path);
    uint64_t fileSize = 0;
    unsigned char head[12];
    if (!f.ok() || !f.size(fileSize) || !f.readAt(0, head, sizeof head)) return std::nullopt;
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return std::nullopt;
    // The size field leaves out the 8 bytes of the id and itself: a field of 1036 means the RIFF
    // part ends at 1044. The sum is 64-bit, so a huge field cannot wrap past the check.
    const uint64_t riffEnd = 8 + uint64_t(le32(head + 4));
    if (riffEnd > fileSize) return std::nullopt;

    bool haveFormat = false;
    uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0;
    for (uint64_t at = 12; at + 8 <= riffEnd;) {
        unsigned char chunk[8];
        if (!f.readAt(at, chunk, sizeof chunk)) return std::nullopt;
        const uint64_t length = le32(chunk + 4), body = at + 8;
        if (body + length > riffEnd) return std::nullopt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (haveFormat || length < sizeof fmt || !f.readAt(body, fmt, sizeof fmt)) return std::nullopt;
            haveFormat = true;
            tag = le16(fmt);
            channels = le16(fmt + 2);
            rate = le32(fmt + 4);
            blockAlign = le16(fmt + 12);
            bits = le16(fmt + 14);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return std::nullopt;
            const bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool ieeeFloat = tag == 3 && bits == 32;
            // blockAlign is the bytes of one frame, 2 * (16 / 8) = 4 for 16-bit stereo. Matching
            // it to nonzero channels and bits also keeps the division below from dividing by zero.
            if (!(pcm || ieeeFloat) || channels == 0 || rate == 0 || blockAlign != channels * (bits / 8))
                return std::nullopt;
            const uint64_t frames = length / blockAlign;
            if (frames == 0 || length % blockAlign != 0) return std::nullopt;
            // For example, 176400 bytes at 4 per frame are 44100 frames, which at a rate of 44100
            // last 1.0 second.
            return static_cast<double>(frames) / rate;
        }
        // A chunk of 5 bytes at 12 has its body at 20, so the next starts at 26.
        at = body + length + (length & 1);  // chunks are padded to an even size
    }
    return std::nullopt;
}

}  // namespace eng
