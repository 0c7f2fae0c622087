"""Turns sound recipes into WAV files. Every public method of Track is a kind of layer."""
import array
import functools
import io
import math
import random
import re
import wave

RATE = 22050
# Each voice: its partials as (multiple of the pitch, level), and its attack in seconds.
VOICES = {
    "sine": ([(1, 1)], 0.004),
    "bell": ([(1, 1), (2.76, 0.3), (5.4, 0.1)], 0.002),
    "harp": ([(1, 1), (2, 0.45), (3, 0.2), (4, 0.08)], 0.004),
    "horn": ([(1, 1), (2, 0.6), (3, 0.45), (4, 0.25), (5, 0.12)], 0.04),
    "pad": ([(1, 1), (1.004, 0.8), (2, 0.25)], 0.6),
}


def semitone(note):
    """Counts from A4, for a note such as C5, F#3 or Bb2."""
    letter, accidental, octave = re.fullmatch(r"([A-G])([#b]?)(\d)", note).groups()
    return "C D EF G A B".index(letter) + {"#": 1, "b": -1, "": 0}[accidental] + 12 * int(octave) - 57


@functools.cache
def note_samples(pitch, voice, length):
    partials, attack = VOICES[voice]
    count, turn = int(length * RATE), 2 * math.pi * 440 * 2 ** (pitch / 12) / RATE
    audible = [(turn * multiple, level) for multiple, level in partials if turn * multiple < math.pi]
    total = sum(level for _, level in partials)
    return [min(1, i / RATE / attack) * (1 - i / count) ** (1 if voice == "pad" else 3) / total *
            sum(level * math.sin(step * i) for step, level in audible) for i in range(count)]


class Track:
    def __init__(self):
        self._samples = []
        self._loop = None

    def _add(self, samples, at, level):
        start = int(at * RATE)
        self._samples += [0] * (start + len(samples) - len(self._samples))
        for i, sample in enumerate(samples, start):
            self._samples[i] += sample * level

    def notes(self, *notes, voice="harp", step=0.08, length=0.4, at=0, level=0.5):
        """Notes one after another; "-" is a rest."""
        for i, note in enumerate(notes):
            if note != "-":
                self._add(note_samples(semitone(note), voice, length), at + i * step, level)

    def sweep(self, start, end, length=0.2, at=0, level=0.5):
        """A tone that glides between two frequencies."""
        count, phase, samples = int(length * RATE), 0, []
        for i in range(count):
            phase += 2 * math.pi * float(start) * (float(end) / float(start)) ** (i / count) / RATE
            samples.append(math.sin(phase) * min(1, i / 60) * (1 - i / count) ** 2)
        self._add(samples, at, level)

    def noise(self, start, end, length=0.2, attack=0.005, at=0, level=0.5):
        """A hiss whose brightness glides between two frequencies."""
        count, chance, held, samples = int(length * RATE), random.Random(1), 0, []
        for i in range(count):
            share = 1 - math.exp(-2 * math.pi * float(start) * (float(end) / float(start)) ** (i / count) / RATE)
            held += share * (chance.uniform(-1, 1) - held)
            samples.append(held / math.sqrt(share) * min(1, i / RATE / attack) * (1 - i / count) ** 2)
        self._add(samples, at, level)

    def music(self, *chords, beat=0.4, voice="harp", drum=0, level=0.22):
        """A loop of one bar for each chord, such as A3m or F3: a pad, a bass note and a broken chord."""
        bar = 8 * beat
        for i, chord in enumerate(chords):
            root, third = semitone(chord.rstrip("m")), 3 if chord.endswith("m") else 4
            for interval in (-12, 0, third, 7):
                self._add(note_samples(root + interval, "pad", bar * 1.3), i * bar, level * 0.6)
            figure = (0, 7, 12, 12 + third, 19, 12 + third, 12, 7) if i % 2 == 0 else (12, 7, 12 + third, 7, 14, 12, 7, third)
            for j, interval in enumerate(figure):
                self._add(note_samples(root + interval, voice, beat * 3), i * bar + j * beat, level)
                if drum and j % 2 == 0:
                    self.sweep(130, 45, at=i * bar + j * beat, level=drum * (1 if j % 4 == 0 else 0.6))
        self._loop = int(len(chords) * bar * RATE)

    def _wav(self):
        if self._loop:
            # What rings past the end is heard at the start, so the loop has no seam.
            tail, self._samples = self._samples[self._loop:], self._samples[:self._loop]
            self._add(tail, 0, 1)
        data = io.BytesIO()
        with wave.open(data, "wb") as file:
            file.setparams((1, 2, RATE, 0, "NONE", ""))
            file.writeframes(array.array("h", (round(30000 * math.tanh(s)) for s in self._samples)).tobytes())
        return data.getvalue()


def synthesise(layers):
    track = Track()
    for kind, words, options in layers:
        getattr(track, kind)(*words, **options)
    return track._wav()
