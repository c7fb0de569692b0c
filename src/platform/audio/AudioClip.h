#pragma once
// Decoded sound data shared by every voice that plays it. A clip whose file
// could not be read stays usable: it is silent and has length zero.
#include <string>

struct Mix_Chunk;

namespace eng {

class AudioClip {
public:
    AudioClip(std::string path, Mix_Chunk* chunk, double lengthSeconds, bool loaded);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& path() const { return path_; }
    double length() const { return length_; }
    bool silent() const { return chunk_ == nullptr; }
    // False when the file was missing or broken.
    bool loaded() const { return loaded_; }
    Mix_Chunk* chunk() const { return chunk_; }

    // The mixer is closing: the sample data goes, the length stays so that
    // voices keep their timing.
    void releaseSamples();
    // The mixer opened after the clip was read: its samples arrive now.
    void attachSamples(Mix_Chunk* chunk);

private:
    std::string path_;
    Mix_Chunk* chunk_ = nullptr;
    double length_ = 0;
    bool loaded_ = false;
};

}  // namespace eng
