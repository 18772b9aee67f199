#!/usr/bin/python3
"""Draws Morvane's button pictures and its icon, and writes them beside this script.

    /usr/bin/python3 resources/draw_resources.py [--preview FILE.png]

Needs Pillow (Debian: python3-pil). Every shape is drawn at eight times its final size and
scaled down, so edges stay smooth when the program scales the 32-pixel pictures to the
height of its buttons (47 pixels at 96 DPI, 94 at 200 %). --preview also writes a sheet
with the pictures at those sizes over the button-face grey, and every icon image.
"""

import argparse
import io
import os
import struct

from PIL import Image, ImageChops, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
SUPERSAMPLE = 8
BUTTON_FACE = (240, 240, 240)

# The sixteen colours every 4-bit icon uses, in their usual order.
STANDARD_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


# ---- shape helpers (all coordinates in final pixels, scaled by `scale`) ----

def polygon_mask(size, points, scale):
    mask = Image.new("L", (size * scale, size * scale), 0)
    ImageDraw.Draw(mask).polygon([(x * scale, y * scale) for x, y in points], fill=255)
    return mask


def rect_mask(size, box, scale, radius=0.0):
    mask = Image.new("L", (size * scale, size * scale), 0)
    x0, y0, x1, y1 = (v * scale for v in box)
    # PIL's boxes include their last pixel; stop one short so edges land on the pixel grid.
    ImageDraw.Draw(mask).rounded_rectangle((x0, y0, x1 - 1, y1 - 1), radius=radius * scale, fill=255)
    return mask


def inset_polygon(points, distance):
    """Moves every edge of a simple polygon inwards by `distance`."""
    area = sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]))
    side = 1.0 if area > 0 else -1.0
    count = len(points)
    lines = []
    for i in range(count):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % count]
        dx, dy = x1 - x0, y1 - y0
        length = (dx * dx + dy * dy) ** 0.5
        nx, ny = -dy / length * side, dx / length * side
        lines.append(((x0 + nx * distance, y0 + ny * distance), (dx, dy)))
    result = []
    for i in range(count):
        (px, py), (rx, ry) = lines[i - 1]
        (qx, qy), (sx, sy) = lines[i]
        t = ((qx - px) * sy - (qy - py) * sx) / (rx * sy - ry * sx)
        result.append((px + rx * t, py + ry * t))
    return result


def round_corners(mask, radius):
    """Rounds a mask's corners by blurring and cutting at the half level."""
    return mask.filter(ImageFilter.GaussianBlur(radius)).point(lambda v: 255 if v >= 128 else 0)


def vertical_gradient(width, height, top, bottom):
    column = Image.new("RGB", (1, height))
    for y in range(height):
        t = y / max(1, height - 1)
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return column.resize((width, height))


def paint(canvas, mask, fill):
    """Paints a colour or an RGB image through a mask onto an RGBA canvas."""
    layer = Image.new("RGBA", canvas.size, fill) if isinstance(fill, tuple) else fill.convert("RGBA")
    layer.putalpha(ImageChops.multiply(mask, layer.getchannel("A")))
    canvas.alpha_composite(layer)


def shrink(canvas, size):
    """Scales a supersampled canvas down in premultiplied form, so edges keep their colour."""
    premultiplied = canvas.convert("RGBa").resize((size, size), Image.Resampling.BOX)
    return premultiplied.convert("RGBA")


# ---- the button pictures ----

def draw_arrow_left(size=32, scale=SUPERSAMPLE):
    s = size / 32
    points = [(2 * s, 16 * s), (15 * s, 3 * s), (15 * s, 10 * s), (30 * s, 10 * s),
              (30 * s, 22 * s), (15 * s, 22 * s), (15 * s, 29 * s)]
    px = size * scale
    outer = round_corners(polygon_mask(size, points, scale), 1.2 * s * scale)
    inner = round_corners(polygon_mask(size, inset_polygon(points, 1.25 * s), scale), 0.8 * s * scale)
    canvas = Image.new("RGBA", (px, px), (0, 0, 0, 0))
    paint(canvas, outer, (22, 70, 150, 255))
    paint(canvas, inner, vertical_gradient(px, px, (120, 186, 250), (28, 96, 205)))
    # A soft sheen across the upper half gives the flat fill some depth.
    sheen = Image.new("L", (px, px), 0)
    ImageDraw.Draw(sheen).ellipse((-8 * s * scale, -18 * s * scale, 40 * s * scale, 15.5 * s * scale), fill=90)
    paint(canvas, ImageChops.multiply(sheen, inner), (255, 255, 255, 255))
    return shrink(canvas, size)


def draw_arrow_right(size=32):
    return draw_arrow_left(size).transpose(Image.Transpose.FLIP_LEFT_RIGHT)


def draw_window_blank(size=32, scale=SUPERSAMPLE):
    s = size / 32
    px = size * scale
    left, top, right, bottom = 2 * s, 4 * s, 30 * s, 28 * s
    caption_bottom = 10 * s
    canvas = Image.new("RGBA", (px, px), (0, 0, 0, 0))
    paint(canvas, rect_mask(size, (left, top, right, bottom), scale, 1.5 * s), (62, 76, 94, 255))
    caption = rect_mask(size, (left + s, top + s, right - s, caption_bottom), scale, 0.75 * s)
    paint(canvas, caption, vertical_gradient(px, px, (105, 165, 240), (38, 100, 200)))
    client = rect_mask(size, (left + s, caption_bottom + s, right - s, bottom - s), scale)
    paint(canvas, client, vertical_gradient(px, px, (255, 255, 255), (222, 229, 238)))
    for i in range(3):
        box_right = right - (2.0 + i * 3.0) * s
        box = rect_mask(size, (box_right - 2 * s, top + 2.5 * s, box_right, top + 4.5 * s), scale, 0.3 * s)
        paint(canvas, box, (235, 242, 252, 255))
    return shrink(canvas, size)


# ---- the icon: two desktops and an arrow from one to the other ----

ICON_COLOURS = {
    # element: (32-bit colours, flat colour from the standard sixteen for 4-bit images)
    "frame": ((52, 60, 72), (0, 0, 0)),
    "from_screen": (((200, 212, 228), (150, 166, 188)), (192, 192, 192)),
    "to_screen": (((110, 175, 245), (30, 95, 205)), (0, 0, 255)),
    "arrow_edge": ((20, 105, 35), (0, 128, 0)),
    "arrow": (((120, 220, 110), (40, 165, 50)), (0, 255, 0)),
    "halo": ((255, 255, 255), (255, 255, 255)),
}


def draw_icon(size, flat=False, scale=SUPERSAMPLE):
    def colour(name):
        return ICON_COLOURS[name][1 if flat else 0]

    def fill(name):
        value = colour(name)
        if isinstance(value[0], tuple):
            return vertical_gradient(px, px, value[0], value[1])
        return value + (255,)

    u = size / 16
    px = size * scale
    # Line widths in whole pixels, so the small sizes stay sharp.
    line = max(1, round(size / 22))
    canvas = Image.new("RGBA", (px, px), (0, 0, 0, 0))
    screens = [("from_screen", (0, round(0.5 * u), round(7.5 * u), round(9.5 * u))),
               ("to_screen", (round(8.5 * u), round(0.5 * u), size, round(9.5 * u)))]
    for name, (x0, y0, x1, y1) in screens:
        radius = 0.6 * u
        paint(canvas, rect_mask(size, (x0, y0, x1, y1), scale, radius), fill("frame"))
        paint(canvas, rect_mask(size, (x0 + line, y0 + line, x1 - line, y1 - line), scale, radius / 2), fill(name))

    points = [(1.5 * u, 9.2 * u), (9.2 * u, 9.2 * u), (9.2 * u, 6.6 * u), (14.8 * u, 10.9 * u),
              (9.2 * u, 15.2 * u), (9.2 * u, 12.6 * u), (1.5 * u, 12.6 * u)]
    halo = round_corners(polygon_mask(size, inset_polygon(points, -line), scale), 0.5 * u * scale)
    edge = round_corners(polygon_mask(size, points, scale), 0.5 * u * scale)
    body = round_corners(polygon_mask(size, inset_polygon(points, line), scale), 0.3 * u * scale)
    paint(canvas, halo, fill("halo"))
    paint(canvas, edge, fill("arrow_edge"))
    paint(canvas, body, fill("arrow"))
    return shrink(canvas, size)


# ---- writing the icon file ----

def nearest_index(colour, palette):
    r, g, b = colour
    return min(range(len(palette)),
               key=lambda i: 3 * (palette[i][0] - r) ** 2 + 4 * (palette[i][1] - g) ** 2 + 2 * (palette[i][2] - b) ** 2)


def to_indexed(image, bits):
    """Returns (palette, indices, transparent flags); transparent pixels use index 0, black."""
    pixels = list(image.getdata())
    transparent = [a < 128 for _, _, _, a in pixels]
    if bits == 4:
        palette = list(STANDARD_16)
        cache = {}
        indices = [0 if t else cache.setdefault(p[:3], nearest_index(p[:3], palette))
                   for p, t in zip(pixels, transparent)]
        return palette, indices, transparent
    opaque = Image.new("RGB", image.size, (0, 0, 0))
    opaque.paste(image.convert("RGB"), mask=image.getchannel("A").point(lambda v: 255 if v >= 128 else 0))
    quantised = opaque.quantize(colors=255, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    flat = quantised.getpalette()[:255 * 3]
    palette = [(0, 0, 0)] + [tuple(flat[i:i + 3]) for i in range(0, len(flat), 3)]
    palette += [(0, 0, 0)] * (256 - len(palette))
    indices = [0 if t else i + 1 for i, t in zip(quantised.getdata(), transparent)]
    return palette, indices, transparent


def row_bytes(width, bits):
    return ((width * bits + 31) // 32) * 4


def pack_rows(width, height, values, bits):
    """Packs pixel values bottom-up, each row padded to four bytes."""
    stride = row_bytes(width, bits)
    data = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            value = values[y * width + x]
            bit = x * bits
            row[bit // 8] |= value << (8 - bits - bit % 8)
        data += row
    return bytes(data)


def dib_image(image, bits):
    width, height = image.size
    if bits == 32:
        palette = []
        pixels = list(image.getdata())
        transparent = [a < 128 for _, _, _, a in pixels]
        colour = b"".join(struct.pack("<4B", b, g, r, a)
                          for y in reversed(range(height))
                          for r, g, b, a in pixels[y * width:(y + 1) * width])
    else:
        palette, indices, transparent = to_indexed(image, bits)
        colour = pack_rows(width, height, indices, bits)
    mask = pack_rows(width, height, [1 if t else 0 for t in transparent], 1)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bits, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    table = b"".join(struct.pack("<4B", b, g, r, 0) for r, g, b in palette)
    return header + table + colour + mask


def png_image(image):
    out = io.BytesIO()
    image.save(out, "PNG", optimize=True)
    return out.getvalue()


def write_ico(path, entries):
    """entries: (RGBA image, bits per pixel). The 32-bit images from 32 pixels up are stored as PNG,
    which Windows reads since Vista and which takes a fraction of the bytes; the 16-pixel one and
    the palette images stay bitmaps, for whatever reads only those."""
    blobs = []
    for image, bits in entries:
        blobs.append(png_image(image) if bits == 32 and image.size[0] >= 32 else dib_image(image, bits))
    offset = 6 + 16 * len(entries)
    directory = struct.pack("<HHH", 0, 1, len(entries))
    for (image, bits), blob in zip(entries, blobs):
        width = image.size[0] % 256
        colours = 16 if bits == 4 else 0
        directory += struct.pack("<BBBBHHII", width, width, colours, 0, 1, bits, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(directory + b"".join(blobs))


def indexed_preview(image, bits):
    """How a 4- or 8-bit icon image looks once reduced to its palette and mask."""
    if bits == 32:
        return image
    palette, indices, transparent = to_indexed(image, bits)
    result = Image.new("RGBA", image.size)
    result.putdata([(0, 0, 0, 0) if t else palette[i] + (255,) for i, t in zip(indices, transparent)])
    return result


# ---- preview sheet ----

def write_preview(path, pictures, icon_entries):
    sizes = [32, 47, 70, 94]
    gap = 12
    width = gap + len(pictures) * (sum(sizes) + len(sizes) * gap + 256 + gap)
    sheet = Image.new("RGBA", (max(width, 900), 600), BUTTON_FACE + (255,))
    x = gap
    for picture in pictures:
        for size in sizes:
            scaled = picture if size == 32 else picture.resize((size, size), Image.Resampling.BICUBIC)
            sheet.alpha_composite(scaled, (x, gap))
            x += size + gap
        sheet.alpha_composite(picture.resize((256, 256), Image.Resampling.NEAREST), (x, gap))
        x += 256 + gap
    x, y = gap, 300
    for image, bits in icon_entries:
        shown = indexed_preview(image, bits)
        if shown.size[0] < 64:
            shown = shown.resize((shown.size[0] * 4, shown.size[1] * 4), Image.Resampling.NEAREST)
        else:
            shown = shown.resize((256, 256), Image.Resampling.NEAREST)
        white = Image.new("RGBA", (shown.size[0] + 8, shown.size[1] + 8), (255, 255, 255, 255))
        white.alpha_composite(shown, (4, 4))
        sheet.alpha_composite(white, (x, y))
        x += white.size[0] + gap
    sheet.save(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", help="also write a preview sheet to this PNG file")
    args = parser.parse_args()

    pictures = {
        "blue_arrow_left_32": draw_arrow_left(),
        "blue_arrow_right_32": draw_arrow_right(),
        "window_app_blank_32": draw_window_blank(),
    }
    for name, picture in pictures.items():
        picture.save(os.path.join(HERE, name + ".png"), optimize=True)

    icon_entries = []
    for bits in (4, 8, 32):
        for size in (16, 32, 48):
            icon_entries.append((draw_icon(size, flat=(bits == 4)), bits))
    icon_entries.append((draw_icon(256), 32))
    write_ico(os.path.join(HERE, "Morvane.ico"), icon_entries)

    if args.preview:
        write_preview(args.preview, list(pictures.values()), icon_entries)


if __name__ == "__main__":
    main()
