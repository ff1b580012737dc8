"""The module's data segments joined after the link: the memory that the module starts with is
the same byte for byte, instantiated by Node, and only what may be joined is."""
import os
import subprocess
import sys

import pytest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, 'toolkit', 'web'))

from join_data_segments import join, segments, sections, sleb, uleb  # noqa: E402

# Prints the module's first memory page as hex, to compare the memory each module starts with.
MEMORY = """
const bytes = require('fs').readFileSync(process.argv[1]);
WebAssembly.instantiate(bytes).then(({instance}) => {
  process.stdout.write(Buffer.from(instance.exports.m.buffer, 0, 65536).toString('hex'));
});
"""


def section(kind, body):
    return bytes([kind]) + uleb(len(body)) + body


def module(parts, passive=()):
    """One memory page, exported as m, with active segments at the offsets given and passive
    ones after them, and the data count section that bulk memory wants."""
    data = bytearray(uleb(len(parts) + len(passive)))
    for offset, payload in parts:
        data += b'\0\x41' + sleb(offset) + b'\x0b' + uleb(len(payload)) + payload
    for payload in passive:
        data += b'\x01' + uleb(len(payload)) + payload
    return (b'\0asm\1\0\0\0' + section(5, b'\x01\x00\x01') + section(7, b'\x01\x01m\x02\x00') +
            section(12, uleb(len(parts) + len(passive))) + section(11, bytes(data)))


def memory(tmp_path, wasm):
    path = tmp_path / 'module.wasm'
    path.write_bytes(wasm)
    return subprocess.run(['node', '-e', MEMORY, str(path)], check=True, capture_output=True,
                          text=True).stdout


def data_segments(wasm):
    return segments(next(body for kind, body in sections(wasm) if kind == 11))


def test_close_segments_are_joined_and_the_memory_is_the_same(tmp_path):
    # Out of order, a one-byte gap, a gap of exactly the limit and one past it.
    parts = [(40, b'late'), (16, b'abc'), (20, b'de\0f'), (1068, b'edge'), (2100, b'far')]
    before = module(parts)
    after = join(before, max_gap=1024)
    assert [(offset, len(data)) for offset, data in data_segments(after)] == [(16, 1056),
                                                                           (2100, 3)]
    counts = [body for kind, body in sections(after) if kind == 12]
    assert counts == [uleb(2)]
    assert memory(tmp_path, after) == memory(tmp_path, before)


@pytest.mark.parametrize('wasm', [
    pytest.param(module([(16, b'abc'), (24, b'def')], passive=[b'xyz']), id='passive segment'),
    pytest.param(module([(16, b'abcdef'), (18, b'XY')]), id='overlapping segments'),
    pytest.param(module([(16, b'abc'), (4096, b'def')]), id='nothing close enough'),
])
def test_a_module_it_may_not_or_need_not_join_is_left_as_it_is(wasm):
    assert join(wasm) is wasm


def test_a_cut_module_is_refused():
    wasm = module([(16, b'abc'), (24, b'def')])
    with pytest.raises(ValueError):
        join(wasm[:-2])
