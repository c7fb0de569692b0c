/*
 * Owns one mixer chunk and frees it on release, replacement or destruction.
 */
#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <utility>

namespace eng {

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk, double lengthSeconds, bool loaded)
    : path_(std::move(path)), chunk_(chunk), length_(lengthSeconds), loaded_(loaded) {}

AudioClip::~AudioClip() { releaseSamples(); }

void AudioClip::releaseSamples() {
    if (chunk_) Mix_FreeChunk(chunk_);
    // Cleared so that the destructor frees nothing after an earlier release.
    chunk_ = nullptr;
}

void AudioClip::attachSamples(Mix_Chunk* chunk) {
    releaseSamples();
    chunk_ = chunk;
}

}  // namespace eng
