#!/usr/bin/env python3
"""Synthesises every sound of the game into assets/resources/sounds.

All clips are made here with sox (tones, noise, envelopes, reverb) and espeak-ng
(the few spoken words): no recordings. Output is 16-bit PCM WAV, mono, 44.1 kHz,
normalised to -3 dBFS peak. The background music clips ("bg_...") are seamless
loops: their reverb tail is folded back onto their start.

    python3 tools/assets/make_sounds.py [--assets DIR]

Needs sox and espeak-ng (Debian packages of the same names). sox runs in its
repeatable mode, so the same script gives the same files.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

RATE = 44100
PEAK_DB = -3
FMT = ["-r", str(RATE), "-c", "1", "-b", "16", "-e", "signed-integer"]

WORK = None
_count = [0]


def tmp(name="t"):
    _count[0] += 1
    return os.path.join(WORK, f"{name}{_count[0]:05d}.wav")


def sox(*args):
    subprocess.run(["sox", "-R", "-V1", *[str(a) for a in args]], check=True)


def synth(dur, *wave, effects=()):
    """A new clip from sox's synth: wave like ("sine", "440") or ("pluck", "C4")."""
    out = tmp("s")
    sox("-n", *FMT, out, "synth", f"{dur:.4f}", *wave, *effects)
    return out


def silence(dur):
    out = tmp("z")
    sox("-n", *FMT, out, "trim", "0", f"{dur:.4f}")
    return out


def concat(parts):
    out = tmp("c")
    sox(*parts, out)
    return out


def mix(pairs):
    """Mixes (volume, file) pairs; the result is as long as the longest."""
    out = tmp("m")
    if len(pairs) == 1:
        sox("-v", pairs[0][0], pairs[0][1], out)
        return out
    args = []
    for vol, f in pairs:
        args += ["-v", f"{vol:.3f}", f]
    sox("-m", *args, out)
    return out


def delayed(f, seconds):
    out = tmp("d")
    sox(f, out, "pad", f"{seconds:.4f}", "0")
    return out


def fx(f, *effects):
    out = tmp("e")
    sox(f, out, *effects)
    return out


def speak(words, voice="en+f3", pitch=70, speed=140):
    raw = tmp("v")
    subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", raw, words],
                   check=True, stdout=subprocess.DEVNULL)
    out = tmp("w")
    sox(raw, *FMT, out)
    return out


def finish(src, dest):
    """Writes the final clip: mono 16-bit 44.1 kHz, -3 dBFS peak, no dither (repeatable)."""
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    sox(src, "-D", *FMT, dest, "norm", PEAK_DB)


# ---------------------------------------------------------------- notes

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(note):
    """'C5', 'F#4', 'Bb3' to Hz."""
    name, rest = note[0], note[1:]
    semis = NOTE_NAMES[name]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


_note_cache = {}


def note(instrument, pitch, dur):
    """One note that decays inside its slot of dur seconds, so notes can be chained."""
    key = (instrument, pitch, round(dur, 4))
    if key in _note_cache:
        return _note_cache[key]
    if pitch is None:
        out = silence(dur)
    else:
        f = freq(pitch)
        if instrument == "pluck":
            out = synth(dur, "pluck", f"{f:.2f}", effects=("fade", "q", "0.004", f"{dur:.4f}", f"{dur * 0.6:.4f}"))
        elif instrument == "bell":
            a = synth(dur, "sine", f"{f:.2f}", effects=("fade", "l", "0.003", f"{dur:.4f}", f"{dur - 0.003:.4f}"))
            b = synth(dur, "sine", f"{f * 2.0:.2f}", effects=("fade", "l", "0.003", f"{dur:.4f}", f"{dur * 0.7:.4f}"))
            c = synth(dur, "sine", f"{f * 3.0:.2f}", effects=("fade", "l", "0.002", f"{dur:.4f}", f"{dur * 0.4:.4f}"))
            out = mix([(0.7, a), (0.2, b), (0.08, c)])
        elif instrument == "marimba":
            a = synth(dur, "sine", f"{f:.2f}", effects=("fade", "p", "0.002", f"{dur:.4f}", f"{dur - 0.002:.4f}"))
            b = synth(dur, "sine", f"{f * 4.0:.2f}", effects=("fade", "p", "0.001", f"{dur:.4f}", f"{min(dur, 0.08):.4f}"))
            out = mix([(0.8, a), (0.15, b)])
        elif instrument == "bass":
            out = synth(dur, "sine", f"{f:.2f}", effects=("fade", "h", "0.01", f"{dur:.4f}", f"{dur * 0.5:.4f}"))
        elif instrument == "pad":
            out = synth(dur, "triangle", f"{f:.2f}", effects=("lowpass", "1500", "fade", "h", f"{dur * 0.3:.4f}",
                                                               f"{dur:.4f}", f"{dur * 0.5:.4f}"))
        elif instrument == "square":
            out = synth(dur, "square", f"{f:.2f}", effects=("lowpass", "2500", "fade", "q", "0.003", f"{dur:.4f}",
                                                             f"{dur * 0.7:.4f}"))
        else:
            raise ValueError(instrument)
    _note_cache[key] = out
    return out


def voice(instrument, seq, step):
    """A track from (pitch or None, length in steps) pairs."""
    return concat([note(instrument, p, n * step) for p, n in seq])


def chord_track(instrument, chords, bar):
    """Each chord (list of pitches) held for one bar."""
    bars = []
    for ch in chords:
        bars.append(mix([(1.0 / len(ch), note(instrument, p, bar)) for p in ch]))
    return concat(bars)


def shaker(beats, beat):
    hit = synth(0.06, "whitenoise", effects=("highpass", "6000", "fade", "q", "0.002", "0.06", "0.05"))
    parts = []
    for _ in range(beats):
        parts += [silence(beat / 2), hit, silence(beat / 2 - 0.06)]
    return concat(parts)


def loop(tracks, length, dest, reverb="40"):
    """Mixes the tracks, adds reverb and folds the tail over the start for a seamless loop."""
    body = fx(mix(tracks), "trim", "0", f"{length:.4f}")
    twice = concat([body, body])
    wet = fx(twice, "reverb", reverb, "50", "60", "100", "0", "0", "remix", "-")
    finish(fx(wet, "trim", f"{length:.4f}", f"{length:.4f}"), dest)


# ---------------------------------------------------------------- music

def bg_kids_menu(dest):
    beat = 0.5
    e = beat / 2  # eighth note
    melody = [
        ("E5", 2), ("G5", 2), ("C6", 2), ("G5", 2),
        ("D5", 2), ("G5", 2), ("B5", 3), ("A5", 1),
        ("C5", 2), ("E5", 2), ("A5", 3), ("G5", 1),
        ("F5", 2), ("A5", 2), ("G5", 2), ("E5", 2),
        ("E5", 1), ("F5", 1), ("G5", 2), ("E5", 2), ("C5", 2),
        ("A5", 2), ("C6", 2), ("A5", 2), ("F5", 2),
        ("G5", 2), ("F5", 1), ("E5", 1), ("D5", 2), ("B4", 2),
        ("C5", 4), (None, 4),
    ]
    roots = ["C3", "G2", "A2", "F2", "C3", "F2", "G2", "C3"]
    fifths = ["G3", "D3", "E3", "C3", "G3", "C3", "D3", "G3"]
    bass = []
    for r, f in zip(roots, fifths):
        bass += [(r, 2), (f, 2), (r, 2), (f, 2)]
    chords = [["C4", "E4", "G4"], ["B3", "D4", "G4"], ["C4", "E4", "A4"], ["C4", "F4", "A4"],
              ["C4", "E4", "G4"], ["C4", "F4", "A4"], ["B3", "D4", "G4"], ["C4", "E4", "G4"]]
    length = 8 * 4 * beat
    loop([(0.55, voice("pluck", melody, e)), (0.45, voice("bass", bass, e)),
          (0.22, chord_track("pad", chords, 4 * beat)), (0.12, shaker(32, beat))], length, dest)


def bg_kids_shop(dest):
    beat = 60 / 126
    e = beat / 2
    melody = [
        ("A5", 1), ("C6", 1), ("A5", 1), ("F5", 1), ("G5", 2), ("A5", 2),
        ("F5", 1), ("A5", 1), ("D6", 2), ("C6", 2), ("A5", 2),
        ("Bb5", 1), ("A5", 1), ("G5", 1), ("F5", 1), ("D5", 2), ("F5", 2),
        ("E5", 1), ("F5", 1), ("G5", 2), ("C5", 2), (None, 2),
        ("A5", 1), ("C6", 1), ("A5", 1), ("F5", 1), ("G5", 2), ("A5", 2),
        ("F5", 1), ("A5", 1), ("D6", 2), ("C6", 2), ("A5", 2),
        ("Bb5", 1), ("D6", 1), ("C6", 1), ("Bb5", 1), ("A5", 2), ("G5", 2),
        ("F5", 4), (None, 4),
    ]
    roots = ["F2", "D2", "Bb2", "C3", "F2", "D2", "Bb2", "F2"]
    bass = []
    for r in roots:
        bass += [(r, 1), (None, 1), (r, 1), (r, 1), (None, 1), (r, 1), (None, 2)]
    chords = [["F4", "A4", "C5"], ["D4", "F4", "A4"], ["D4", "F4", "Bb4"], ["E4", "G4", "C5"],
              ["F4", "A4", "C5"], ["D4", "F4", "A4"], ["D4", "F4", "Bb4"], ["F4", "A4", "C5"]]
    length = 8 * 4 * beat
    loop([(0.5, voice("marimba", melody, e)), (0.5, voice("bass", bass, e)),
          (0.2, chord_track("pad", chords, 4 * beat)), (0.12, shaker(32, beat))], length, dest)


# ---------------------------------------------------------------- effects

def arpeggio(instrument, pitches, step, last):
    return concat([note(instrument, p, step) for p in pitches[:-1]] + [note(instrument, pitches[-1], last)])


def sfx_tap(dest):
    finish(synth(0.07, "sine", "1500-900", effects=("fade", "q", "0.002", "0.07", "0.06")), dest)


def sfx_pop(dest):
    a = synth(0.12, "sine", "350-1400", effects=("fade", "q", "0.003", "0.12", "0.09"))
    finish(fx(a, "pad", "0", "0.03"), dest)


def sfx_drop(dest):
    thump = synth(0.25, "sine", "190-60", effects=("fade", "q", "0.004", "0.25", "0.22"))
    rustle = synth(0.12, "pinknoise", effects=("lowpass", "1800", "fade", "q", "0.003", "0.12", "0.1"))
    finish(mix([(0.9, thump), (0.25, rustle)]), dest)


def sfx_swoosh(dest):
    finish(synth(0.38, "pinknoise", effects=("highpass", "700", "lowpass", "5000", "fade", "h", "0.16",
                                               "0.38", "0.2")), dest)


def sfx_list_checked(dest):
    a = arpeggio("bell", ["E6", "B6"], 0.11, 0.5)
    finish(fx(a, "pad", "0", "0.15", "reverb", "30"), dest)


def sfx_list_wrong(dest):
    a = concat([note("square", "E4", 0.18), note("square", "C4", 0.34)])
    finish(fx(a, "lowpass", "1200", "tremolo", "9", "30", "pad", "0", "0.05"), dest)


def sfx_print(dest):
    motor = synth(1.1, "square", "95", effects=("lowpass", "900", "tremolo", "16", "80"))
    head = synth(1.1, "whitenoise", effects=("bandpass", "3200", "1.2q", "tremolo", "32", "90"))
    tear = synth(0.12, "pinknoise", effects=("highpass", "2000", "fade", "q", "0.01", "0.12", "0.08"))
    body = fx(mix([(0.35, motor), (0.5, head)]), "fade", "q", "0.03", "1.1", "0.08")
    finish(concat([body, silence(0.06), tear]), dest)


def sfx_scan(dest):
    finish(synth(0.16, "sine", "1850", effects=("fade", "q", "0.005", "0.16", "0.02")), dest)


def sfx_shutter(dest):
    # Two short clicks of a camera shutter with a little spring between them.
    click = synth(0.025, "whitenoise", effects=("highpass", "2500", "fade", "q", "0.001", "0.025", "0.02"))
    spring = synth(0.06, "sine", "2400-1400", effects=("fade", "q", "0.002", "0.06", "0.05"))
    finish(concat([click, fx(spring, "vol", "0.3"), silence(0.04), click]), dest)


def sfx_coin(dest):
    a = concat([note("bell", "B6", 0.08), note("bell", "E7", 0.45)])
    finish(fx(a, "pad", "0", "0.25", "reverb", "20"), dest)


def sfx_cash_register(dest):
    drawer = synth(0.16, "brownnoise", effects=("bandpass", "900", "1q", "fade", "q", "0.005", "0.16", "0.1"))
    clunk = synth(0.1, "sine", "140-70", effects=("fade", "q", "0.003", "0.1", "0.08"))
    ding = mix([(0.6, note("bell", "C7", 1.0)), (0.4, note("bell", "G6", 1.0))])
    jingle = concat([note("bell", p, 0.06) for p in ("E7", "A7", "F7", "B7", "G7")])
    finish(mix([(0.6, drawer), (0.6, clunk), (0.8, delayed(ding, 0.12)), (0.25, delayed(jingle, 0.25))]), dest)


def sfx_cheer(dest):
    voices = [("en+f3", 90, 0.0), ("en+f4", 99, 0.07), ("en+m3", 75, 0.12), ("en+f2", 85, 0.18),
              ("en+f5", 95, 0.04)]
    parts = [(0.35, delayed(fx(speak("Yaaay!", v, p, 120), "highpass", "150"), d)) for v, p, d in voices]
    clap = synth(0.03, "whitenoise", effects=("bandpass", "1500", "0.8q", "fade", "q", "0.001", "0.03", "0.025"))
    claps = []
    t = 0.25
    for i in range(14):
        claps.append((0.18, delayed(clap, t)))
        t += 0.085 + (i % 3) * 0.02
    horn = synth(0.5, "sawtooth", "523-587", effects=("lowpass", "2000", "fade", "q", "0.02", "0.5", "0.15"))
    body = mix(parts + claps + [(0.2, delayed(horn, 0.05))])
    finish(fx(fx(body, "reverb", "25"), "fade", "q", "0", "-0", "0.4"), dest)


def sfx_wow(dest):
    wow = fx(speak("Wow!", "en+f4", 85, 100), "highpass", "120")
    sparkle = arpeggio("bell", ["C6", "E6", "G6", "C7", "E7", "G7"], 0.07, 0.6)
    finish(fx(mix([(0.7, wow), (0.45, delayed(sparkle, 0.35))]), "pad", "0", "0.3", "reverb", "25"), dest)


def sfx_item_machine_fall(dest):
    whistle = synth(0.55, "sine", "1500-350", effects=("fade", "q", "0.02", "0.55", "0.05"))
    thump = synth(0.22, "sine", "160-55", effects=("fade", "q", "0.003", "0.22", "0.2"))
    rattle = synth(0.15, "pinknoise", effects=("bandpass", "1200", "1q", "fade", "q", "0.002", "0.15", "0.12"))
    finish(mix([(0.45, whistle), (0.9, delayed(thump, 0.55)), (0.3, delayed(rattle, 0.55))]), dest)


def sfx_boing(dest):
    a = synth(0.4, "sine", "170-480", effects=("tremolo", "14", "40", "fade", "q", "0.005", "0.4", "0.25"))
    finish(a, dest)


def sfx_fanfare(dest):
    a = arpeggio("bell", ["C5", "E5", "G5", "C6"], 0.12, 0.2)
    top = mix([(0.34, note("bell", p, 0.9)) for p in ("C6", "E6", "G6")])
    finish(fx(concat([a, top]), "pad", "0", "0.3", "reverb", "35"), dest)


def sfx_pick(dest):
    finish(synth(0.09, "sine", "600-1000", effects=("fade", "q", "0.003", "0.09", "0.07")), dest)


SOUNDS = [
    ("bg_kids_menu", bg_kids_menu, "music loop of the title menu (16 s)"),
    ("bg_kids_shop", bg_kids_shop, "music loop of the lobby, the aisles and the checkout (15 s)"),
    ("tap", sfx_tap, "a tap on a button or an object"),
    ("pick", sfx_pick, "a good is picked up to drag"),
    ("drop", sfx_drop, "a good lands in the cart or on the belt"),
    ("pop", sfx_pop, "something pops up or appears"),
    ("swoosh", sfx_swoosh, "a panel or list slides in"),
    ("boing", sfx_boing, "the bunny turns or hops"),
    ("list_checked", sfx_list_checked, "a list slot is ticked (right good)"),
    ("list_wrong", sfx_list_wrong, "a good that is not on the list"),
    ("fanfare", sfx_fanfare, "a list is complete"),
    ("cheer", sfx_cheer, "children cheering, end of shopping"),
    ("wow_prizeclawexpert", sfx_wow, "a prize won at the claw machine"),
    ("item_machine_fall", sfx_item_machine_fall, "a prize drops down the claw machine chute"),
    ("scan", sfx_scan, "the scanner beeps a good"),
    ("print", sfx_print, "the receipt printer"),
    ("cash_register", sfx_cash_register, "the till opens after paying"),
    ("coin", sfx_coin, "a coin or note is picked up"),
    ("shutter", sfx_shutter, "the camera button saved a picture"),
]


# ---------------------------------------------------------------- voice

# Spoken prompts and the names of the goods, in one friendly voice. Goods come from the sprite
# script's table; only the aisles the game has scenes for are voiced (add an aisle here when its
# scene is built).
VOICE_AISLES = ("fruit", "vegetables", "bakery", "dairy", "fish", "toys", "sweets", "clothes", "makeup")
VOICE, VOICE_PITCH, VOICE_SPEED = "en+f3", 72, 135


def say(words):
    def make(dest):
        # Trimmed, so the clip starts with the word and ends with it.
        voice = fx(speak(words, VOICE, VOICE_PITCH, VOICE_SPEED), "silence", "1", "0.01", "0.5%",
                   "reverse", "silence", "1", "0.01", "0.5%", "reverse", "pad", "0.02", "0.05")
        # Speech keeps the synthesiser's 22.05 kHz: half the bytes of the other clips, the same sound.
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        sox(voice, "-D", "-r", "22050", "-c", "1", "-b", "16", "-e", "signed-integer", dest, "norm", PEAK_DB)
    return make


def voice_clips():
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    from make_sprites import AISLES, BURGER  # noqa: E402 (the goods' names live in the sprite table)
    clips = [
        ("voice_please_pay", say("Please pay!"), "spoken: please pay (the payment starts)"),
        ("voice_take_change", say("Take your change!"), "spoken: take your change"),
        ("voice_thank_you", say("Thank you!"), "spoken: thank you (the game is paid)"),
        ("voice_well_done", say("Well done!"), "spoken: well done (an aisle's list is complete)"),
    ]
    # The burger counter lists the fillings; the buns are always there.
    fillings = [(name, None) for name, _, _, _ in BURGER if not name.startswith("bun")]
    for aisle, _, _, goods in AISLES + [("burger", None, None, fillings)]:
        if aisle not in VOICE_AISLES + ("burger",):
            continue
        for good, _ in goods:
            words = good.replace("_", " ")
            clips.append((f"voice_{good}", say(words + "!"), f"spoken: the name of the {words}"))
            clips.append((f"voice_find_{good}", say(f"Find the {words}!"), f"spoken: find the {words}"))
    return clips


SOUNDS += voice_clips()


def write_manifest(out_dir):
    entries = []
    for name, _, purpose in SOUNDS:
        path = os.path.join(out_dir, name + ".wav")
        if not os.path.exists(path):
            continue
        seconds = float(subprocess.run(["soxi", "-D", path], check=True, capture_output=True,
                                       text=True).stdout.strip())
        entries.append({"name": name, "seconds": round(seconds, 3), "purpose": purpose})
    lines = ["{", ' "about": "Sounds of the game, made by tools/assets/make_sounds.py; load by name from '
             '\'sounds\'. 16-bit PCM WAV, mono, 44.1 kHz (voice_ clips 22.05 kHz), -3 dBFS peak; bg_ clips '
             'are seamless loops.",',
             ' "sounds": [']
    lines += ["  " + json.dumps(e) + ("," if k < len(entries) - 1 else "") for k, e in enumerate(entries)]
    lines += [" ]", "}"]
    with open(os.path.join(out_dir, "manifest.json"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    global WORK
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--assets", default=os.path.normpath(os.path.join(here, "..", "..", "assets")))
    ap.add_argument("only", nargs="*", help="names of the clips to make (default: all)")
    args = ap.parse_args()
    for tool, pkg in (("sox", "sox"), ("espeak-ng", "espeak-ng")):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install {pkg}")
    out_dir = os.path.join(args.assets, "resources", "sounds")
    WORK = tempfile.mkdtemp(prefix="larkmoor-sounds-")
    try:
        for name, make, _ in SOUNDS:
            if args.only and name not in args.only:
                continue
            make(os.path.join(out_dir, name + ".wav"))
            print(name)
        write_manifest(out_dir)
    finally:
        shutil.rmtree(WORK, ignore_errors=True)


if __name__ == "__main__":
    main()
