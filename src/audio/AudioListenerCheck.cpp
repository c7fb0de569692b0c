/*
 * Sets the listener volume to 1 or 0 from sv_bsound on enabling.
 */
#include "audio/AudioListenerCheck.h"

#include "platform/audio/AudioListener.h"
#include "state/StaticVAriables.h"

void AudioListenerCheck::onEnable() { eng::AudioListener::setVolume(StaticVAriables::sv_bsound ? 1.0f : 0.0f); }

ENG_COMPONENT(AudioListenerCheck) {}
