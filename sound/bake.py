#!/usr/bin/python3
"""Renders the scores and recipes of this folder into res/audios, or measures what is there."""

import argparse
import configparser
import fnmatch
import functools
import math
import multiprocessing
import operator
import os
import re
import shutil
import subprocess
import sys
import tempfile
from array import array
from dataclasses import dataclass
from pathlib import Path

SOURCES = Path(__file__).resolve().parent
AUDIOS = SOURCES.parent / "res" / "audios"
SOUND_FONT = Path("/usr/share/sounds/sf2/FluidR3_GM.sf2")
TOOL_PACKAGES = {"abc2midi": "abcmidi", "fluidsynth": "fluidsynth", "sox": "sox", "lame": "lame"}

RATE = 44100
RAW = f"-t f32 -r {RATE} -c 2"

MUSIC_LUFS = -19
MUSIC_SPREAD_LU = 2
VOICE_LUFS = -19
VOICE_PEAK_DB = -6
CEILING_DB = -1
# sox clips at full scale, so everything is mixed this far down and raised at the end.
WORKING_DB = -30
# The longest that each phrase may last, in seconds: the cinematics wait for them.
PHRASE_SECONDS = {"ha": 0.55, "hitokoto": 1.2, "toujou": 2.7, "meigen": 3.5}


class BakeError(Exception):
    pass


# ---- Samples: arrays of interleaved stereo floats


def run(command, data=None):
    done = subprocess.run([str(word) for word in command], input=data, capture_output=True)
    if done.returncode != 0:
        raise BakeError(f"{command[0]}: {(done.stderr or done.stdout).decode(errors='replace')}")
    return done.stdout


def sox(samples, effects):
    return array("f", run(f"sox -R {RAW} - {RAW} - {effects}".split(), samples.tobytes()))


def index_at(seconds):
    return 2 * round(seconds * RATE)


def decibels(amplitude):
    return 20 * math.log10(max(amplitude, 1e-9))


def peak(samples):
    return decibels(max(max(samples, default=0), -min(samples, default=0)))


def power(samples):
    return sum(map(operator.mul, samples, samples)) / max(len(samples), 1)


def loudness(samples):
    """Gated, K-weighted loudness in LUFS, over blocks of 400 ms."""
    weighted = sox(samples, "gain -6 highpass 38 0.5q treble 4 1500 0.707q")
    step = index_at(0.1)
    steps = [8 * power(weighted[at : at + step]) for at in range(0, len(weighted), step)]
    blocks = [sum(steps[at : at + 4]) / 4 for at in range(max(len(steps) - 3, 1))]
    for_gate = [block for block in blocks if block > 1e-7]
    if not for_gate:
        raise BakeError("silent")
    gate = sum(for_gate) / len(for_gate) / 10
    loud = [block for block in for_gate if block > gate]
    return -0.691 + 10 * math.log10(sum(loud) / len(loud))


def gain(samples, db):
    return sox(samples, f"gain {db:.2f}")


def add(mix, samples, at=0):
    end = at + len(samples)
    mix.frombytes(bytes(mix.itemsize * max(end - len(mix), 0)))
    mix[at:end] = array("f", map(operator.add, mix[at:end], samples))


def reverberate(samples, amount):
    return sox(samples, f"highpass 35 pad 0 4 reverb {amount} 55 85 90 15 -4")


def trim(samples, longest):
    """Cuts the silence off both ends and fades out what rings on beyond `longest` seconds."""
    floor = 10 ** ((peak(samples) - 45) / 20)
    audible = [at // 2 for at, sample in enumerate(samples) if abs(sample) > floor]
    kept = samples[2 * audible[0] : 2 * audible[-1]][: index_at(longest)]
    frames = len(kept) // 2
    return sox(kept, f"fade h 0.001 {frames}s {min(frames // 4, RATE // 2)}s")


def perform(abc):
    """Plays one ABC tune on the sound font, dry."""
    with tempfile.TemporaryDirectory() as folder:
        score, midi, raw = (Path(folder, name) for name in ("tune.abc", "tune.mid", "tune.raw"))
        score.write_text(abc, encoding="utf-8")
        report = run(["abc2midi", score, "-o", midi]).decode(errors="replace")
        if re.search("Error|Warning", report):
            raise BakeError(f"{report}\n{abc}")
        options = f"-niq -R 0 -C 0 -g 0.4 -r {RATE} -T raw -O float -o synth.dynamic-sample-loading=1"
        run(["fluidsynth", *options.split(), "-F", raw, SOUND_FONT, midi])
        return array("f", raw.read_bytes())


# ---- Music


def bars_of(notes):
    """The bars of a voice, with repeats and rests of several bars written out."""
    notes = re.sub(r"\|:(.*?):\|", r"|\1|\1|", notes)
    notes = re.sub(r"Z(\d+)", lambda rest: "Z|" * int(rest[1]), notes)
    return [bar.strip() for bar in notes.split("|") if bar.strip()]


class Music:
    """A looping track. Each player is rendered alone and set to its level, so a score's mix is
    stated in decibels and does not depend on how loud the sound font's instruments happen to be."""

    def __init__(self, path):
        self.header, *voices = re.split(r"^V:.*\n", path.read_text(encoding="utf-8"), flags=re.M)
        fields = dict(re.findall(r"^([A-Z]):(.*)$", self.header, re.M))
        self.file = fields["F"]
        self.players = []
        for voice in voices:
            bars = bars_of(re.sub(r"%.*|\n", " ", voice))
            for level, pan, setup in re.findall(r"^%%player (\S+) (\S+) (.*)$", voice, re.M):
                self.players.append((float(level), float(pan), setup.split(";"), bars))
        self.bar_count = max(len(bars) for *_, bars in self.players)
        if any(self.bar_count % len(bars) for *_, bars in self.players):
            raise BakeError(f"{path.name}: a voice does not fill the loop of {self.bar_count} bars")
        beats = int(fields["M"].removesuffix("/4"))
        self.seconds = self.bar_count * beats * 60 / int(fields["Q"].removeprefix("1/4="))

    def render(self):
        chords = (SOURCES / "music" / "chords.abh").read_text(encoding="utf-8")
        mix = array("f")
        for level, pan, setup, bars in self.players:
            directives = "".join(f"%%MIDI {line.strip()}\n" for line in setup)
            notes = "|\n".join(bars * (self.bar_count // len(bars)))
            stem = perform(f"{self.header}{chords}{directives}{notes}|\n")
            stem = sox(stem, f"remix -m 1v{min(1 - pan, 1)} 2v{min(1 + pan, 1)}")
            add(mix, gain(stem, WORKING_DB + level - loudness(stem)))
        mix = reverberate(mix, 60)
        # What rings on after the last bar belongs under the first.
        loop = mix[: index_at(self.seconds)]
        add(loop, mix[len(loop) :])
        return gain(loop, min(MUSIC_LUFS - loudness(loop), CEILING_DB - 1 - peak(loop)))


# ---- Effects and voices


@functools.cache
def recipes(name):
    parser = configparser.ConfigParser(interpolation=None)
    parser.read_string((SOURCES / name).read_text(encoding="utf-8"))
    return parser


def phrase(directive, notes):
    return perform(f"X:1\nM:none\nL:1/16\nQ:1/4=150\nK:C\n%%MIDI {directive}\n!f!{notes} z8\n")


@functools.cache
def source(text):
    kind, rest = text.split(maxsplit=1)
    if kind == "sox":
        return array("f", run(f"sox -R -r {RATE} -n {RAW} - {rest}".split()))
    if kind == "notes":
        program, notes = rest.split(maxsplit=1)
        return phrase(f"program {program}", notes)
    if kind == "drums":
        return phrase("channel 10", rest)
    if kind == "use":
        return layered(recipes("effects.ini")[rest]["layers"].strip().splitlines())
    raise BakeError(f"unknown source: {text}")


def layered(layers):
    mix = array("f")
    for layer in layers:
        start, level, text = layer.split(maxsplit=2)
        samples = source(text)
        if peak(samples) < -70:
            raise BakeError(f"silent layer: {layer}")
        add(mix, gain(samples, WORKING_DB + float(level) - peak(samples)), index_at(float(start)))
    return mix


@dataclass
class Effect:
    file: str
    seconds: float

    def render(self):
        recipe = recipes("effects.ini")[self.file]
        samples = source(f"use {self.file}")
        if "reverb" in recipe:
            samples = reverberate(samples, recipe["reverb"])
        samples = trim(samples, self.seconds)
        return gain(samples, recipe.getfloat("peak") - peak(samples))


class Voice:
    def __init__(self, general, kind):
        self.general, self.kind = general, kind
        self.file = f"busho_open/{general}_{kind}.mp3"
        self.seconds = PHRASE_SECONDS[kind]

    def render(self):
        general = recipes("voices.ini")[self.general]
        backing = {
            "ha": ["0 -7 use drum" if general["role"] in ("warrior", "lord") else "0 -11 use clapper"],
            "hitokoto": ["0 -12 use clapper"],
            "toujou": [f"0 -2 use {general['role']} entrance"],
            "meigen": [f"0 -12 notes 49 [{general['drone']}]30", "0 -16 use chime"],
        }[self.kind]
        samples = layered([f"0 0 notes {general['program']} {general[self.kind]}", *backing])
        samples = trim(reverberate(samples, 25 if self.kind == "ha" else 45), self.seconds)
        return gain(samples, min(VOICE_LUFS - loudness(samples), VOICE_PEAK_DB - peak(samples)))


def catalogue():
    effects = recipes("effects.ini")
    return [
        *(Music(path) for path in sorted((SOURCES / "music").glob("*.abc"))),
        *(Effect(name, effects[name].getfloat("length")) for name in effects if name.endswith(".mp3")),
        *(Voice(general, kind) for general in recipes("voices.ini").sections() for kind in PHRASE_SECONDS),
    ]


def bake(sound):
    pcm = run(f"sox -R {RAW} - -t s16 -L -".split(), sound.render().tobytes())
    target = AUDIOS / sound.file
    target.parent.mkdir(parents=True, exist_ok=True)
    # lame writes the header that tells a decoder how much padding to drop only into a real file.
    run([*"lame --quiet -r -s 44.1 --resample 44.1 -V 5 --noreplaygain -".split(), target], pcm)
    return sound.file


# ---- Measuring


def seam_faults(samples):
    """Compares the join of the loop's end and start with the music on either side of it."""
    near, instant = index_at(0.05), index_at(0.005)
    joined = samples[-near:] + samples[:near]
    steps = [abs(after - before) for before, after in zip(joined, joined[2:])]
    if max(steps[near - 2 : near]) > max(steps[: near - 2] + steps[near:]):
        yield "jumps at the seam"
    quieter_side = min(power(samples[-near:]), power(samples[:near]))
    if min(power(samples[-instant:]), power(samples[:instant])) < max(quieter_side / 30, 1e-7):
        yield "has a gap at the seam"


def measure(sound):
    """Decodes a baked file as the game does, and gives its figures and its faults."""
    samples = array("f", run([*"mpg123 -q --gapless -e f32 -s".split(), AUDIOS / sound.file]))
    seconds, highest, lufs = len(samples) / 2 / RATE, peak(samples), loudness(samples)
    faults = []
    if highest < -30:
        faults.append("is nearly silent")
    if highest > CEILING_DB:
        faults.append("has no headroom")
    if isinstance(sound, Music):
        if len(samples) != index_at(sound.seconds):
            faults.append("is not as long as its score")
        faults += seam_faults(samples)
    else:
        if seconds > sound.seconds + 0.001:
            faults.append("is too long")
        if peak(samples[: index_at(0.05)]) < highest - 45:
            faults.append("starts late")
        if peak(samples[-index_at(0.002) :]) > highest - 30:
            faults.append("is cut off")
    return seconds, highest, lufs, faults


def naming_file(job, sound):
    try:
        return job(sound)
    except BakeError as error:
        raise BakeError(f"{sound.file}: {error}") from None


def check(sounds, pool):
    faults, music = [], []
    results = pool.imap(functools.partial(naming_file, measure), sounds)
    for sound, (seconds, highest, lufs, found) in zip(sounds, results):
        print(f"{sound.file:36} {seconds:6.2f} s {highest:6.1f} dB peak {lufs:6.1f} LUFS")
        faults += [f"{sound.file} {fault}" for fault in found]
        if isinstance(sound, Music):
            music.append(lufs)
    if music and max(music) - min(music) > MUSIC_SPREAD_LU:
        faults.append(f"the music tracks are {max(music) - min(music):.1f} LU apart")
    if faults:
        raise BakeError("\n".join(faults))
    print(f"{len(sounds)} files, no faults")


def install_missing(checking):
    tools = {"sox": "sox", "mpg123": "mpg123"} if checking else TOOL_PACKAGES
    missing = [package for tool, package in tools.items() if not shutil.which(tool)]
    if not checking and not SOUND_FONT.exists():
        missing.append("fluid-soundfont-gm")
    if missing:
        print("Installing", *missing)
        apt = ["apt-get"] if os.geteuid() == 0 else ["sudo", "apt-get"]
        run([*apt, "update"])
        run([*apt, "install", "-y", "--no-install-recommends", *missing])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("pattern", nargs="?", default="*", help="which files, such as 'bgm_*'")
    parser.add_argument("--check", action="store_true", help="measure the baked files, bake nothing")
    parser.add_argument("-j", "--jobs", type=int, help="files at once (default: one for each core)")
    options = parser.parse_args()

    sounds = [sound for sound in catalogue() if fnmatch.fnmatch(sound.file, options.pattern)]
    if not sounds:
        raise BakeError(f"no sound matches {options.pattern}")
    install_missing(options.check)
    with multiprocessing.Pool(options.jobs) as pool:
        if options.check:
            check(sounds, pool)
        else:
            for file in pool.imap(functools.partial(naming_file, bake), sounds):
                print(file)


if __name__ == "__main__":
    try:
        main()
    except BakeError as error:
        sys.exit(str(error))
