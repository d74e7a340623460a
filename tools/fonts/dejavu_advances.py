"""Prints the advance widths of printable ASCII in DejaVu Sans and Sans Bold, for
src/platform/ui/TextMetrics.cpp. Reads the fonts' own hmtx and cmap tables; no font library needed.

    python3 tools/fonts/dejavu_advances.py [/usr/share/fonts/truetype/dejavu]
"""
import os, struct, sys

def advances(path):
    data = open(path, "rb").read()
    count = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(count):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag.decode()] = offset
    head, hhea, hmtx, cmap = tables["head"], tables["hhea"], tables["hmtx"], tables["cmap"]
    units = struct.unpack(">H", data[head + 18:head + 20])[0]
    metrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
    advance = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metrics)]
    # The Windows Unicode subtable, format 4.
    sub = None
    for i in range(struct.unpack(">H", data[cmap + 2:cmap + 4])[0]):
        platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
        if platform == 3 and encoding == 1 and struct.unpack(">H", data[cmap + offset:cmap + offset + 2])[0] == 4:
            sub = cmap + offset
    size = struct.unpack(">H", data[sub + 6:sub + 8])[0]
    segments = size // 2
    ends = struct.unpack(">%dH" % segments, data[sub + 14:sub + 14 + size])
    starts = struct.unpack(">%dH" % segments, data[sub + 16 + size:sub + 16 + 2 * size])
    deltas = struct.unpack(">%dh" % segments, data[sub + 16 + 2 * size:sub + 16 + 3 * size])
    ranges_at = sub + 16 + 3 * size
    ranges = struct.unpack(">%dH" % segments, data[ranges_at:ranges_at + size])

    def glyph(code):
        for i in range(segments):
            if starts[i] <= code <= ends[i]:
                if ranges[i] == 0:
                    return (code + deltas[i]) & 0xFFFF
                at = ranges_at + 2 * i + ranges[i] + 2 * (code - starts[i])
                g = struct.unpack(">H", data[at:at + 2])[0]
                return (g + deltas[i]) & 0xFFFF if g else 0
        return 0

    widths = []
    for code in range(32, 127):
        g = glyph(code)
        widths.append(advance[min(g, metrics - 1)])
    return units, widths

def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/fonts/truetype/dejavu"
    for name, face in (("kRegular", "DejaVuSans.ttf"), ("kBold", "DejaVuSans-Bold.ttf")):
        units, widths = advances(os.path.join(folder, face))
        print("// %s, %d units per em, characters 32..126." % (face, units))
        print("constexpr std::array<uint16_t, 95> %s{" % name)
        for i in range(0, 95, 16):
            print("    " + ", ".join(str(w) for w in widths[i:i + 16]) + ",")
        print("};")

if __name__ == "__main__":
    main()
