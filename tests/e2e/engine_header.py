"""The engine file's PE header, read from the built saver.scr (no Wine needed): the image is marked
large-address-aware, so the i686 engine gets 4 GB of address space on 64-bit Windows instead of 2."""
import os
import struct
import sys

IMAGE_FILE_LARGE_ADDRESS_AWARE = 0x0020
MACHINES = {0x14C: "i686", 0x8664: "x86_64"}


def main():
    path = os.environ["SAVER_SCR"]
    with open(path, "rb") as f:
        head = f.read(4096)
    assert head[:2] == b"MZ", "%s: no MZ header" % path
    pe = struct.unpack_from("<I", head, 0x3C)[0]
    assert head[pe:pe + 4] == b"PE\0\0", "%s: no PE header" % path
    machine, = struct.unpack_from("<H", head, pe + 4)
    characteristics, = struct.unpack_from("<H", head, pe + 22)
    print("%s: %s engine, characteristics 0x%04x" % (path, MACHINES.get(machine, hex(machine)), characteristics))
    assert characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE, "the engine is not marked large-address-aware"


if __name__ == "__main__":
    try:
        main()
    except AssertionError as failure:
        print("FAILED:", failure)
        sys.exit(1)
