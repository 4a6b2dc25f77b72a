#!/usr/bin/env python3
"""Copies the desktop build's resources for the browser, storing the sound effects as
IMA ADPCM WAV files: the same names, the same sounds, still WAV (SDL reads ADPCM WAV
itself), at a quarter of the size. 16-bit PCM hardly compresses, and the effects would
otherwise be a third of what a phone downloads. Everything else is linked as it is.

    web/pack_sounds.py build/resources build-web/resources

A file that is not plain 16-bit PCM is copied unchanged, so nothing is lost on a guess.
"""
import os
import shutil
import struct
import sys

STEPS = [
    7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80, 88, 97,
    107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598, 658, 724, 796,
    876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327, 3660, 4026, 4428, 4871,
    5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623,
    27086, 29794, 32767]
INDEX_SHIFT = [-1, -1, -1, -1, 2, 4, 6, 8]
BLOCK_BYTES = 256  # per channel: 505 samples, 11 ms at 44.1 kHz


def read_pcm16(data):
    """(channels, rate, [samples per channel]) of a plain 16-bit PCM WAV, else None."""
    if len(data) < 12 or data[:4] != b'RIFF' or data[8:12] != b'WAVE':
        return None
    pos, fmt, pcm = 12, None, None
    while pos + 8 <= len(data):
        cid, size = data[pos:pos + 4], struct.unpack_from('<I', data, pos + 4)[0]
        body = data[pos + 8:pos + 8 + size]
        if cid == b'fmt ' and size >= 16:
            fmt = struct.unpack_from('<HHIIHH', body)
        elif cid == b'data':
            pcm = body
        pos += 8 + size + (size & 1)
    if not fmt or pcm is None or fmt[0] != 1 or fmt[5] != 16 or fmt[1] not in (1, 2):
        return None
    channels, rate = fmt[1], fmt[2]
    frames = len(pcm) // (2 * channels)
    samples = struct.unpack_from('<%dh' % (frames * channels), pcm)
    return channels, rate, [samples[c::channels] for c in range(channels)]


def encode_block(samples, predictor, index):
    """One block of one channel: its 4-byte header and the nibbles of the rest."""
    header = struct.pack('<hBB', predictor, index, 0)
    nibbles = []
    for s in samples:
        step = STEPS[index]
        diff = s - predictor
        code = 8 if diff < 0 else 0
        diff = abs(diff)
        delta = step >> 3
        if diff >= step:
            code |= 4
            diff -= step
            delta += step
        if diff >= step >> 1:
            code |= 2
            diff -= step >> 1
            delta += step >> 1
        if diff >= step >> 2:
            code |= 1
            delta += step >> 2
        predictor = max(-32768, min(32767, predictor - delta if code & 8 else predictor + delta))
        index = max(0, min(88, index + INDEX_SHIFT[code & 7]))
        nibbles.append(code)
    return header, nibbles, predictor, index


def to_adpcm(channels, rate, chans):
    per_block = (BLOCK_BYTES - 4) * 2 + 1
    frames = len(chans[0])
    blocks = bytearray()
    index = [0] * channels
    for start in range(0, frames, per_block):
        # SDL drops a short last block, so it is filled out with silence: at most a
        # block's 11 ms, and the fact chunk still says where the sound ends.
        nib = []
        for c in range(channels):
            chunk = list(chans[c][start:start + per_block])
            chunk += [0] * (per_block - len(chunk))
            header, codes, _, index[c] = encode_block(chunk[1:], chunk[0], index[c])
            blocks += header
            nib.append(codes)
        # Channels interleave in runs of 8 samples (4 bytes), low nibble first.
        for run in range(0, per_block - 1, 8):
            for c in range(channels):
                for i in range(run, run + 8, 2):
                    blocks.append(nib[c][i] | (nib[c][i + 1] << 4))
    block_align = BLOCK_BYTES * channels
    fmt = struct.pack('<HHIIHHHH', 0x11, channels, rate, rate * block_align // per_block, block_align, 4, 2,
                      per_block)
    body = (b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'fact' + struct.pack('<II', 4, frames) +
            b'data' + struct.pack('<I', len(blocks)) + bytes(blocks))
    return b'RIFF' + struct.pack('<I', len(body)) + body


def main():
    src, dst = sys.argv[1], sys.argv[2]
    for root, _, files in os.walk(src):
        rel = os.path.relpath(root, src)
        os.makedirs(os.path.join(dst, rel), exist_ok=True)
        for name in files:
            a, b = os.path.join(root, name), os.path.join(dst, rel, name)
            if os.path.exists(b) and os.path.getmtime(b) >= os.path.getmtime(a):
                continue
            if os.path.exists(b):
                os.remove(b)
            if name.lower().endswith('.wav'):
                with open(a, 'rb') as f:
                    pcm = read_pcm16(f.read())
                if pcm:
                    with open(b, 'wb') as f:
                        f.write(to_adpcm(*pcm))
                    continue
            try:
                os.link(a, b)
            except OSError:
                shutil.copy2(a, b)
    return 0


if __name__ == '__main__':
    sys.exit(main())
