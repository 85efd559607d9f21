/*
 * Holds 128 short instrument names, one for each General MIDI program number, for the code that
 * shows or picks a MIDI program.
 */
#include "media/Instruments.h"

namespace vidoka::media {

// Entry i names program i, the value a program change (status 0xC0) carries in its first data
// byte; the fixed size makes a longer list fail to compile.
const std::array<std::string_view, 128> kInstrumentNames = {
    "PianoGrd",   "PianoBrite", "PianoElec",  "Honkytnk",   "Epiano 1",   "Epiano 2",   "HarpScrd",
    "Clavinet",   "Celesta",    "Glocknspl",  "MusicBox",   "Vibes",      "Marimba",    "Xylophon",
    "TubrlBells", "Dulcimer",   "HamdOrg",    "PercOrg",    "RockOrg",    "ChrchOrg",   "ReedOrg",
    "Accordn 1",  "Harmonica",  "Accordn 2",  "GtrNylon",   "GtrSteel",   "GtrJazz",    "GtrClean",
    "GtrMuted",   "GtrOvrdrv",  "GtrDistrt",  "GtrHrmnx",   "AcouBass",   "FingrBass",  "PickBass",
    "FretlsBass", "SlapBas 1",  "SlapBas 2",  "SynBass 1",  "SynBass 2",  "Violin",     "Viola",
    "Cello",      "Contrbass",  "StrTrem",    "StrPizz",    "Harp",       "Timpani",    "Strings 1",
    "Strings 2",  "StrSyn 1",   "StrSyn 2",   "ChoirAahs",  "VoiceOohs",  "VoiceSyn",   "OrchHit",
    "Trumpet",    "Trombone",   "Tuba",       "MuteTpt",    "FrHorn",     "BrassSect",  "BrassSyn 1",
    "BrassSyn 2", "SaxSprno",   "Saxalto",    "SaxTenor",   "SaxBtone",   "Oboe",       "EngHorn",
    "Bassoon",    "Clarinet",   "Piccolo",    "Flute",      "Recorder",   "PanFlute",   "BttleBlow",
    "Shakhchi",   "Whistle",    "Ocarina",    "SqrWave",    "SawTooth",   "Caliope",    "Chiff",
    "Charang",    "VoicLead",   "5thsLead",   "BrasLead",   "Newage",     "WarmPad",    "PolySynth",
    "ChoirPad",   "BowGlass",   "MetalPad",   "HaloPad",    "Sweep",      "Rain FX",    "Sndtrk FX",
    "Crystal FX", "Atmsph FX",  "Bright FX",  "Goblin FX",  "Echo FX",    "Sci-Fi FX",  "Sitar",
    "Bajno",      "Shamisen",   "Koto",       "Kalimba",    "Bagpipe",    "Fiddle",     "Shanai",
    "TinkleBell", "Agogo",      "SteelDrm",   "Woodblk",    "TaikoDrm",   "MldyTom",    "SynthDrm",
    "RevresCym",  "GtrNoise",   "Breath",     "Seashore",   "BirdTweet",  "Telephon",   "Chopper",
    "Appluse",    "Gunshot",
};

}  // namespace vidoka::media
