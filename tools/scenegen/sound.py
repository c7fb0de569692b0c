"""Sound objects: the truck's engine and each scene's sound manager with its sources."""
from build import obj, ref

# The engine recordings and the revs each was made at (tools/make_sounds).
ENGINE_LAYERS = [("EngineIdle", "engine_idle", 600), ("EngineLow", "engine_low", 1000),
                 ("EngineMid", "engine_mid", 1500), ("EngineHigh", "engine_high", 2150)]


def source(clip, volume=1.0, loop=False, play_on_awake=False):
    return {"type": "AudioSource", "clip": f"sounds/{clip}.wav", "volume": volume, "loop": loop,
            "playOnAwake": play_on_awake}


def engine(prefix):
    """The engine as a child of a truck; ids are prefixed so several trucks can sit in one scene."""
    layers = [obj(name, id=f"{prefix}{name}", comps=[source(clip, 0.0, loop=True)]) for name, clip, _ in ENGINE_LAYERS]
    strain = obj("EngineStrain", id=f"{prefix}EngineStrain", comps=[source("engine_strain", 0.0, loop=True)])
    return obj("Engine", [0, 1.6, 2.4], comps=[{
        "type": "EngineSound", "layers": [ref(f"{prefix}{name}") for name, _, _ in ENGINE_LAYERS],
        "layerRpm": [rpm for _, _, rpm in ENGINE_LAYERS], "strain": ref(f"{prefix}EngineStrain"), "volume": 0.55,
    }], children=layers + [strain])


def sound_manager(music_clip):
    """The gameplay scene's sound manager. The level music plays from the start and is the
    source a won or failed level stops."""
    sources = [
        ("Music", "sndMusic", source(music_clip, 0.45, loop=True, play_on_awake=True)),
        ("Click", "sndClick", source("button_click", 0.8)),
        ("Crane", "sndCrane", source("crane_motor", 0.6)),
        ("CargoLoad", "sndLoad", source("cargo_thud", 0.3)),
        ("Win", "sndWin", source("win_jingle", 0.9)),
        ("Fail", "sndFail", source("fail_jingle", 0.9)),
    ]
    return obj("SoundManager", comps=[
        {"type": "SoundManager", "audio_btn": ref("sndClick"), "audio_levelFail": ref("sndFail"),
         "audio_levelWin": ref("sndWin"), "audio_Forest": ref("sndMusic"), "crane_sound": ref("sndCrane"),
         "load_sound": ref("sndLoad")},
        {"type": "AudioListenerCheck"},
    ], children=[obj(name, id=i, comps=[c]) for name, i, c in sources])


def menu_sound_manager():
    """The menu scene's sound manager: its first frame starts the menu music (so it must not
    play on awake too) and buttons click through it."""
    sources = [
        ("Music", "sndMenuMusic", source("menu_music", 0.45, loop=True)),
        ("Click", "sndMenuClick", source("button_click", 0.8)),
    ]
    return obj("SoundManager", comps=[
        {"type": "SoundManager", "audio_menu": ref("sndMenuMusic"), "audio_btn": ref("sndMenuClick")},
        {"type": "AudioListenerCheck"},
    ], children=[obj(name, id=i, comps=[c]) for name, i, c in sources])
