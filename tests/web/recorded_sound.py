"""What the test command's sound server plays, recorded, and the bang found in it."""
import os
import subprocess
import threading

import numpy as np


class Recording:
    """What the test's sound server plays, recorded at the bang's own rate."""

    RATE = 11025

    def __init__(self, sink):
        self.process = subprocess.Popen(
            ['parec', f'--device={sink}.monitor', '--format=s16le', f'--rate={self.RATE}',
             '--channels=1', '--latency-msec=20'], stdout=subprocess.PIPE)
        self.data = bytearray()
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        while chunk := self.process.stdout.read1(4096):
            self.data += chunk

    def samples(self):
        raw = bytes(self.data)
        return np.frombuffer(raw[:len(raw) // 2 * 2], dtype='<i2').astype(np.float64) / 32768

    def rang_out(self):
        """A loud sound followed by half a second of silence."""
        s = np.abs(self.samples())
        loud = np.flatnonzero(s > 0.5)
        return loud.size > 0 and len(s) - loud[0] > 3 * self.RATE and \
            s[-self.RATE // 2:].max() < 0.003

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=5)
        self.reader.join(timeout=5)
        return self.samples()


def bang_samples(assets):
    with open(os.path.join(assets, 'boom.wav'), 'rb') as f:
        data = f.read()
    at = data.index(b'data') + 8
    return (np.frombuffer(data[at:], dtype=np.uint8).astype(np.float64) - 128) / 128


def best_correlation(recorded, bang):
    """The best normalised correlation of the bang with the recording at any lag."""
    n = len(bang)
    if len(recorded) < n:
        return 0.0
    size = 1 << int(np.ceil(np.log2(len(recorded) + n)))
    dots = np.fft.irfft(np.fft.rfft(recorded, size) * np.conj(np.fft.rfft(bang, size)), size)
    dots = dots[:len(recorded) - n + 1]
    energy = np.concatenate(([0.0], np.cumsum(recorded ** 2)))
    norms = np.sqrt(np.maximum(energy[n:] - energy[:-n], 1e-12)) * np.sqrt((bang ** 2).sum())
    return float((dots / norms).max())
