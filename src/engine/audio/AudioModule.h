#pragma once

namespace engine {

class ResourceSystem;

// Declares AudioSource, AudioLowPassFilter and AudioListener to the ComponentRegistry so that
// templates can carry them and copies keep their settings. Safe to call more than once.
void RegisterAudioComponents();

// Adds the loader through which Resources::Load<AudioClip>(path) reads
// <asset root>/audio/<path>.wav (converted to 48 kHz float stereo; the clip's name is the path).
// A missing file yields null without a log line; an unreadable one logs its error.
void RegisterAudioClipLoader(ResourceSystem& resources);

}  // namespace engine
