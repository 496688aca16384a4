#!/usr/bin/python3
"""Draws Kalyx's pictures: the built-in core sketch, the three core sketch
files and the program's icon in several sizes, each sketch also at twice its
size for high-DPI screens.

Run from the repository root:  python3 art/draw_pictures.py

Everything is drawn pixel by pixel with Pillow (no anti-aliasing, no random
numbers), so every run writes byte-identical files.
"""

import math
import os

from PIL import Image, ImageChops, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# --------------------------------------------------------------------------
# Core sketches
# --------------------------------------------------------------------------

CREAM, BLACK, RED, WHITE = 0, 1, 2, 3
ON = 255        # a set pixel in the one-bit drawing layers
SKETCH_PALETTE = [(239, 240, 210), (0, 0, 0), (255, 0, 0), (255, 255, 255)]

# 5 x 7 letters; the built-in bitmap font of Pillow is too small for the
# dimension letters.
GLYPHS = {
    "A": ["..#..",
          ".#.#.",
          "#...#",
          "#...#",
          "#####",
          "#...#",
          "#...#"],
    "B": ["####.",
          "#...#",
          "#...#",
          "####.",
          "#...#",
          "#...#",
          "####."],
    "C": [".###.",
          "#...#",
          "#....",
          "#....",
          "#....",
          "#...#",
          ".###."],
    "H": ["#...#",
          "#...#",
          "#...#",
          "#####",
          "#...#",
          "#...#",
          "#...#"],
}
GLYPH_W, GLYPH_H = 5, 7

# The same letters for the sketches at twice the size: the strokes keep their
# weight, the corners and the diagonals get the finer steps.
GLYPHS_2X = {
    "A": ["....##....",
          "...####...",
          "...####...",
          "..##..##..",
          "..##..##..",
          ".##....##.",
          ".##....##.",
          "##......##",
          "##......##",
          "##########",
          "##########",
          "##......##",
          "##......##",
          "##......##"],
    "B": ["########..",
          "#########.",
          "##.....##.",
          "##.....##.",
          "##.....##.",
          "##....###.",
          "########..",
          "#########.",
          "##.....###",
          "##......##",
          "##......##",
          "##.....###",
          "#########.",
          "########.."],
    "C": ["...######.",
          "..########",
          ".###....##",
          "###.......",
          "##........",
          "##........",
          "##........",
          "##........",
          "##........",
          "##........",
          "###.......",
          ".###....##",
          "..########",
          "...######."],
    "H": ["##......##"] * 6 + ["##########"] * 2 + ["##......##"] * 6,
}


class Sketch:
    """A palette picture with drawing layers: the core's lines (black), the
    dimension lines (red, never over a black pixel) and the letters.

    Coordinates are those of the sketch at its own size; at scale 2 every
    pixel there is a 2 x 2 block.  Lines are drawn one pixel wide on the
    fine grid and then widened to the block (so that they keep their weight
    and take the finer steps of curves), except on the layers `fine` (the
    hatching of sheets and tape layers, one fine pixel wide) and `heads`
    (the arrow heads, drawn as shapes of their own).  At scale 1 all of this
    comes down to plain one-pixel drawing."""

    def __init__(self, width, height, scale=1):
        self.s = scale
        self.width, self.height = width * scale, height * scale
        size = (self.width, self.height)
        self.core = Image.new("1", size, 0)
        self.fine = Image.new("1", size, 0)
        self.dims = Image.new("1", size, 0)
        self.heads = Image.new("1", size, 0)
        self.text = Image.new("1", size, 0)

    def at(self, *values):
        """Coordinates of the sketch on the fine grid."""
        return tuple(v * self.s for v in values)

    # -- drawing on a layer ------------------------------------------------
    @staticmethod
    def _draw(layer):
        return ImageDraw.Draw(layer)

    def line(self, layer, points, width=1):
        self._draw(layer).line([self.at(*p) for p in points], fill=ON, width=width)

    def hatch(self, points):
        """A hatching line, given on the fine grid."""
        self._draw(self.fine if self.s > 1 else self.core).line(points, fill=ON)

    def point(self, layer, x, y):
        if 0 <= x < self.width // self.s and 0 <= y < self.height // self.s:
            x, y = self.at(x, y)
            layer.paste(ON, (x, y, x + self.s, y + self.s))

    def widened(self, layer):
        """Every set pixel grown to the block of the sketch's own pixel."""
        out = layer.copy()
        for dx in range(self.s):
            for dy in range(self.s):
                if dx or dy:
                    moved = Image.new("1", layer.size, 0)
                    moved.paste(layer, (dx, dy))
                    out = ImageChops.logical_or(out, moved)
        return out

    def masked(self, layer, draw, mask, inside):
        """Draws with `draw(ImageDraw)` onto `layer`, keeping only the pixels
        inside (or outside) `mask`; all on the fine grid."""
        tmp = Image.new("1", (self.width, self.height), 0)
        draw(ImageDraw.Draw(tmp))
        keep = mask if inside else ImageChops.invert(mask)
        tmp = ImageChops.logical_and(tmp, keep)
        layer.paste(ON, (0, 0), tmp)

    def letter(self, x, y, ch):
        if self.s == 2:
            x, y = self.at(x, y)
            for dy, row in enumerate(GLYPHS_2X[ch]):
                for dx, c in enumerate(row):
                    if c == "#":
                        self.text.putpixel((x + dx, y + dy), ON)
            return
        for dy, row in enumerate(GLYPHS[ch]):
            for dx, c in enumerate(row):
                if c == "#":
                    self.point(self.text, x + dx, y + dy)

    # -- dimension lines -----------------------------------------------------
    def _head(self, x, y, ux, uy):
        """Small filled arrow head with its tip at (x, y), pointing against
        the unit step (ux, uy) along the dimension line."""
        if self.s > 1:
            self._fine_head(x, y, ux, uy)
            return
        if uy == 0:       # horizontal line
            for k in (1, 2):
                for s in range(-k, k + 1):
                    self.point(self.dims, x + ux * k, y + s)
        elif ux == 0:     # vertical line
            for k in (1, 2):
                for s in range(-k, k + 1):
                    self.point(self.dims, x + s, y + uy * k)
        else:             # 45 degrees
            for a, b in ((1, 0), (0, 1), (1, 1), (2, 0), (0, 2)):
                self.point(self.dims, x + ux * a, y + uy * b)

    def _fine_head(self, x, y, ux, uy):
        """The arrow head as a shape: a slim triangle over the blocks that
        the head of the sketch at its own size covers."""
        s, n = self.s, 3 * self.s - 1        # tip block, then the length to the base
        tip_x = x * s + (s - 1 if ux < 0 else 0)
        tip_y = y * s + (s - 1 if uy < 0 else 0)
        dr = self._draw(self.heads)
        if uy == 0:
            base = tip_x + ux * n
            dr.polygon([(tip_x, y * s), (base, y * s - 2 * s), (base, y * s + 3 * s - 1),
                        (tip_x, y * s + s - 1)], fill=ON)
        elif ux == 0:
            base = tip_y + uy * n
            dr.polygon([(x * s, tip_y), (x * s - 2 * s, base), (x * s + 3 * s - 1, base),
                        (x * s + s - 1, tip_y)], fill=ON)
        else:
            dr.polygon([(tip_x, tip_y), (tip_x + ux * n, tip_y), (tip_x, tip_y + uy * n)], fill=ON)

    def hdim(self, x0, x1, y, ext_from=None, ext_to=None):
        """Horizontal dimension between x0 and x1 at height y, with
        extension lines at x0 and x1 running from ext_from to ext_to."""
        if ext_from is not None:
            for x in (x0, x1):
                self.line(self.dims, [(x, ext_from), (x, ext_to)])
        self.line(self.dims, [(x0, y), (x1, y)])
        self._head(x0, y, 1, 0)
        self._head(x1, y, -1, 0)

    def vdim(self, y0, y1, x, ext_from=None, ext_to=None):
        if ext_from is not None:
            for y in (y0, y1):
                self.line(self.dims, [(ext_from, y), (ext_to, y)])
        self.line(self.dims, [(x, y0), (x, y1)])
        self._head(x, y0, 0, 1)
        self._head(x, y1, 0, -1)

    def ddim(self, x0, y0, n, off):
        """45-degree dimension of a receding edge that rises to the right
        from (x0, y0) over n pixels, set off by `off` pixels down-right."""
        for (x, y) in ((x0, y0), (x0 + n, y0 - n)):
            self.line(self.dims, [(x + 2, y + 2), (x + off, y + off)])
        a = (x0 + off, y0 + off)
        b = (a[0] + n, a[1] - n)
        self.line(self.dims, [a, b])
        self._head(a[0], a[1], 1, -1)
        self._head(b[0], b[1], -1, 1)

    # -- output -------------------------------------------------------------
    def image(self):
        img = Image.new("P", (self.width, self.height), CREAM)
        pal = []
        for rgb in SKETCH_PALETTE:
            pal.extend(rgb)
        img.putpalette(pal)
        core = ImageChops.logical_or(self.widened(self.core), self.fine)
        dims = ImageChops.logical_or(self.widened(self.dims), self.heads)
        dims = ImageChops.logical_and(dims, ImageChops.invert(core))
        img.paste(RED, (0, 0), dims)
        img.paste(BLACK, (0, 0), core)
        img.paste(BLACK, (0, 0), self.text)
        return img


def save_gif(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, format="GIF", optimize=False)


STRIPE = 2      # spacing of the sheet edges drawn on the top and the side
STRIPE_2X = 3   # the same at twice the size, in its own pixels: thinner sheets


def draw_laminated(sk, x0, y0, leg, win_w, centre, win_h, depth):
    """Shell core of E and I sheets: front face with two windows, the depth
    shown by the back outline up and to the right at 45 degrees.

    leg: width of an outer leg and thickness of a yoke; win_w, win_h: the
    window (C, H); centre: width of the centre leg (A).  Returns the lower
    right front corner and the two windows."""
    d = depth
    x1 = x0 + 2 * leg + 2 * win_w + centre
    y1 = y0 + 2 * leg + win_h
    L = lambda *pts: sk.line(sk.core, list(pts))

    # front face
    L((x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0))
    # back outline, top and right
    L((x0, y0), (x0 + d, y0 - d), (x1 + d, y0 - d), (x1 + d, y1 - d), (x1, y1))
    L((x1, y0), (x1 + d, y0 - d))
    # joint between the E and the I sheets, across the front and the side
    seam = y1 - leg
    L((x0, seam), (x1, seam), (x1 + d, seam - d))
    # the edges of the stacked sheets on the top and the right side
    s = sk.s
    X0, Y0, X1, Y1 = sk.at(x0, y0, x1, y1)
    for k in range(STRIPE if s == 1 else STRIPE_2X, (d - 1) * s, STRIPE if s == 1 else STRIPE_2X):
        sk.hatch([(X0 + k + 2 * s, Y0 - k), (X1 + k - s, Y0 - k)])
        sk.hatch([(X1 + k, Y0 - k + 2 * s), (X1 + k, Y1 - k - s)])

    windows = []
    for wx0 in (x0 + leg, x0 + leg + win_w + centre):
        wx1, wy0, wy1 = wx0 + win_w, y0 + leg, y0 + leg + win_h
        windows.append((wx0, wy0, wx1, wy1))
        L((wx0, wy0), (wx1, wy0), (wx1, wy1), (wx0, wy1), (wx0, wy0))
        # inside the window: the far edges of its left wall and its floor
        L((wx0, wy1), (wx0 + d, wy1 - d))
        L((wx0 + d, wy0), (wx0 + d, wy1 - d), (wx1, wy1 - d))
    return (x1, y1), windows


def draw_extruded(sk, depth, outlines, holes, tangents):
    """Draws the far outline of a flat shape extruded away from the viewer,
    the depth running up and to the right at 45 degrees.

    outlines, holes: callables shape(draw, dx, dy, **style) drawing the
    outer contours and the windows shifted by (dx, dy).  The far outline
    shows where no nearer slice of the solid covers it; a far window edge
    shows where one can see through every nearer slice.  tangents: points of
    the near outline where the line of sight grazes a rounded contour."""
    d = depth * sk.s      # on the fine grid, slice by slice
    size = (sk.width, sk.height)
    # the insides of the nearer slices; their outlines themselves must not
    # hide the far outline where the two run side by side
    nearer = Image.new("1", size, 0)
    for k in range(d):
        for shape in outlines:
            inside = Image.new("1", size, 0)
            dr = ImageDraw.Draw(inside)
            shape(dr, k, -k, fill=ON)
            shape(dr, k, -k, outline=0)
            nearer = ImageChops.logical_or(nearer, inside)
    sk.masked(sk.core,
              lambda dr: [shape(dr, d, -d, outline=ON) for shape in outlines],
              nearer, inside=False)
    for shape in holes:
        through = Image.new("1", size, ON)
        for k in range(d):
            slice_ = Image.new("1", size, 0)
            shape(ImageDraw.Draw(slice_), k, -k, fill=ON)
            through = ImageChops.logical_and(through, slice_)
        sk.masked(sk.core, lambda dr: shape(dr, d, -d, outline=ON),
                  through, inside=True)
    dr = ImageDraw.Draw(sk.core)
    for (px, py) in tangents:
        sk.line(sk.core, [(px, py), (px + depth, py - depth)])
    for shape in outlines + holes:
        shape(dr, 0, 0, outline=ON)


def rounded_shape(box, r, s=1):
    """A rounded rectangle given in the sketch's coordinates, drawn on the
    fine grid of scale s shifted by (dx, dy) fine pixels."""
    def shape(dr, dx, dy, **style):
        b = (box[0] * s + dx, box[1] * s + dy, box[2] * s + dx, box[3] * s + dy)
        if r > 0:
            dr.rounded_rectangle(b, radius=r * s, **style)
        else:
            dr.rectangle(b, **style)
    return shape


def circle_shape(cx, cy, r, s=1):
    def shape(dr, dx, dy, **style):
        dr.ellipse(((cx - r) * s + dx, (cy - r) * s + dy, (cx + r) * s + dx, (cy + r) * s + dy), **style)
    return shape


def draw_tape_shell(sk, x0, y0, band, win_w, win_h, depth, layers):
    """Shell core wound from tape: two wound loops side by side, their inner
    bands together forming the centre leg.  The tape layers show as
    concentric lines on the front face.  Returns the lower right corner
    where the depth leaves the outline, and the two windows."""
    d = depth
    xm = x0 + 2 * band + win_w
    x1 = xm + 2 * band + win_w
    y1 = y0 + 2 * band + win_h
    r_out, r_in = band - 1, 1
    loops = [(x0, y0, xm, y1), (xm, y0, x1, y1)]
    holes = [(a + band, b + band, c - band, e - band) for (a, b, c, e) in loops]
    # where the line of sight grazes the rounded outer corners; the left
    # loop's lower right one lies behind the right loop
    c = round(r_out * (1 - 1 / math.sqrt(2)))
    tangents = [(x0 + c, y0 + c), (xm + c, y0 + c), (x1 - c, y1 - c)]
    s = sk.s
    draw_extruded(sk, d, [rounded_shape(b, r_out, s) for b in loops],
                  [rounded_shape(b, r_in, s) for b in holes], tangents)

    # the rounded inner corner where the window's left wall meets its floor
    for (a, b, cc, e) in holes:
        sk.line(sk.core, [(a + 1, e - 1), (a + d, e - d)])
    # the tape's layers; twice as many, and fine, at twice the size
    count = layers if s == 1 else 2 * layers + 1
    dr = ImageDraw.Draw(sk.core if s == 1 else sk.fine)
    for box in loops:
        for i in range(1, count + 1):
            t = round(i * band * s / (count + 1))
            # centred on the outlines, which are s fine pixels wide
            inner = (box[0] * s + t, box[1] * s + t, box[2] * s + s - 1 - t, box[3] * s + s - 1 - t)
            radius = max(r_out * s - t, r_in * s)
            dr.rounded_rectangle(inner, radius=radius, outline=ON)
    return (x1 - c, y1 - c), holes


def draw_ring(sk, cx, cy, r_out, r_in, depth, layers):
    """Ring core wound from tape, seen from the front, its height shown by
    the back outline up and to the right at 45 degrees.  Returns the lower
    right point where the height leaves the outline."""
    c = round(r_out / math.sqrt(2))
    s = sk.s
    draw_extruded(sk, depth, [circle_shape(cx, cy, r_out, s)],
                  [circle_shape(cx, cy, r_in, s)],
                  [(cx - c, cy - c), (cx + c, cy + c)])
    # the tape's layers; twice as many, and fine, at twice the size
    count = layers if s == 1 else 2 * layers + 1
    dr = ImageDraw.Draw(sk.core if s == 1 else sk.fine)
    for i in range(1, count + 1):
        r = r_in * s + round(i * (r_out - r_in) * s / (count + 1))
        dr.ellipse((cx * s - r, cy * s - r, cx * s + s - 1 + r, cy * s + s - 1 + r), outline=ON)
    return (cx + c, cy + c)


def centred_letter(sk, xa, xb, y, ch):
    sk.letter((xa + xb + 1) // 2 - GLYPH_W // 2, y, ch)


def dimension_shell(sk, x_left, bottom, windows, corner, depth):
    """H on the left, C and A along the bottom, B at the lower right."""
    (lx0, wy0, lx1, wy1), (rx0, _, _, _) = windows
    hx = x_left - 5
    sk.vdim(wy0, wy1, hx, ext_from=hx - 2, ext_to=lx0)
    sk.letter(hx - 2 - GLYPH_W - 1, (wy0 + wy1) // 2 - GLYPH_H // 2, "H")
    dy = bottom + 5
    sk.hdim(lx0, lx1, dy, ext_from=wy1, ext_to=dy + 2)
    sk.hdim(lx1, rx0, dy, ext_from=wy1, ext_to=dy + 2)
    centred_letter(sk, lx0, lx1, dy + 4, "C")
    centred_letter(sk, lx1, rx0, dy + 4, "A")
    dimension_depth(sk, corner, depth)


def dimension_depth(sk, corner, depth, off=4):
    x, y = corner
    sk.ddim(x, y, depth, off)
    sk.letter(x + off + depth // 2 + 3, y + off - depth // 2 - 1, "B")


def sketch_laminated(width, height, x0, y0, leg, win_w, centre, win_h, depth, scale=1):
    sk = Sketch(width, height, scale)
    corner, windows = draw_laminated(sk, x0, y0, leg, win_w, centre, win_h, depth)
    dimension_shell(sk, x0, corner[1], windows, corner, depth)
    return sk.image()


def sketch_tape_shell(width, height, x0, y0, band, win_w, win_h, depth, layers, scale=1):
    sk = Sketch(width, height, scale)
    corner, windows = draw_tape_shell(sk, x0, y0, band, win_w, win_h, depth, layers)
    dimension_shell(sk, x0, y0 + 2 * band + win_h, windows, corner, depth)
    return sk.image()


def sketch_ring(width, height, cx, cy, r_out, r_in, depth, layers, scale=1):
    sk = Sketch(width, height, scale)
    corner = draw_ring(sk, cx, cy, r_out, r_in, depth, layers)
    # C: inner diameter and A: radial width, along the bottom
    dy = cy + r_out + 5
    xl, xi, xr = cx - r_out, cx - r_in, cx + r_in
    sk.hdim(xl, xi, dy, ext_from=cy, ext_to=dy + 2)
    sk.hdim(xi, xr, dy, ext_from=cy, ext_to=dy + 2)
    centred_letter(sk, xl, xi, dy + 4, "A")
    centred_letter(sk, xi, xr, dy + 4, "C")
    dimension_depth(sk, corner, depth)
    return sk.image()


# --------------------------------------------------------------------------
# Program icon: a green printed-circuit board with chips, copper traces and
# a gold edge connector.  The design lies on a 32 x 32 grid and is drawn
# afresh at every size, so that each size stays crisp.
# --------------------------------------------------------------------------

ICON_COLOURS = [
    ("clear", (0, 0, 0, 0)),
    ("edge", (12, 52, 22, 255)),
    ("board", (32, 128, 56, 255)),
    ("board_light", (64, 168, 84, 255)),
    ("board_dark", (22, 98, 42, 255)),
    ("copper", (196, 116, 52, 255)),
    ("copper_light", (232, 162, 96, 255)),
    ("gold", (240, 196, 56, 255)),
    ("gold_dark", (170, 124, 20, 255)),
    ("chip", (92, 96, 102, 255)),
    ("chip_dark", (52, 55, 60, 255)),
    ("chip_light", (150, 154, 160, 255)),
    ("leg", (210, 214, 218, 255)),
    ("white", (250, 250, 250, 255)),
    ("hole", (24, 28, 26, 255)),
]
ICON = {name: i for i, (name, _) in enumerate(ICON_COLOURS)}

# chips: body (x, y, w, h) in grid cells, legs along "x" (top and bottom)
# or "y" (left and right), count per side
CHIPS = [((4, 5, 13, 6), "x", 6),
         ((21, 4, 6, 9), "y", 4),
         ((7, 16, 6, 4), "x", 3)]
# copper traces, polylines through cell centres
TRACES = [[(5, 12), (5, 23), (4, 24), (4, 26)],
          [(9, 12), (9, 13), (8, 14), (8, 15)],
          [(13, 12), (13, 13), (16, 16), (16, 26)],
          [(15, 12), (15, 13), (18, 16), (18, 26)],
          [(8, 21), (8, 26)], [(10, 21), (10, 26)], [(12, 21), (12, 26)],
          [(15, 4), (15, 2), (18, 2), (19, 3), (19, 5)],
          [(19, 11), (19, 14), (22, 17), (22, 26)],
          [(28, 7), (28, 22), (26, 24), (26, 26)],
          [(14, 26), (14, 22)], [(20, 26), (20, 20)], [(24, 26), (24, 17)]]
VIAS = [(14, 21), (20, 19), (24, 16)]
FINGERS = range(4, 27, 2)      # one gold finger every other cell
FINGER_TOP = 26


def rnd(v):
    """Rounds halves up (Python's round() would alternate)."""
    return int(math.floor(v + 0.5))


class Icon:
    def __init__(self, size):
        self.size = size
        self.u = size / 32.0
        self.img = Image.new("P", (size, size), ICON["clear"])
        pal = []
        for _, rgba in ICON_COLOURS:
            pal.extend(rgba[:3])
        self.img.putpalette(pal)
        self.img.info["transparency"] = ICON["clear"]
        self.dr = ImageDraw.Draw(self.img)

    def p(self, v):
        return rnd(v * self.u)

    def n(self, v):
        """A length of v cells in pixels, never less than one; rounded down
        a little so that legs and traces keep a gap between them."""
        return max(1, int(v * self.u + 0.25))

    def rect(self, x, y, w, h, colour):
        """Cells [x, x+w) x [y, y+h); the far edges follow the near ones, so
        equal parts keep equal widths."""
        x0, y0 = self.p(x), self.p(y)
        self.dr.rectangle((x0, y0, x0 + self.n(w) - 1, y0 + self.n(h) - 1),
                          fill=ICON[colour])

    def span(self, x0, y0, x1, y1, colour):
        """Cells [x0, x1) x [y0, y1), edges rounded independently."""
        self.dr.rectangle((self.p(x0), self.p(y0), self.p(x1) - 1, self.p(y1) - 1),
                          fill=ICON[colour])

    def trace(self, pts, colour, width=1.0):
        w = self.n(width)
        for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
            steps = max(1, int(math.ceil(max(abs(xb - xa), abs(yb - ya)) * self.u)))
            for i in range(steps + 1):
                t = i / steps
                cx = (xa + (xb - xa) * t + 0.5) * self.u
                cy = (ya + (yb - ya) * t + 0.5) * self.u
                x0, y0 = rnd(cx - w / 2), rnd(cy - w / 2)
                self.dr.rectangle((x0, y0, x0 + w - 1, y0 + w - 1), fill=ICON[colour])

    def disc(self, cx, cy, r, colour):
        """A round pad centred on cell (cx, cy), r cells across its half."""
        px, py = (cx + 0.5) * self.u, (cy + 0.5) * self.u
        d = max(1, rnd(2 * r * self.u))
        x0, y0 = rnd(px - d / 2), rnd(py - d / 2)
        box = (x0, y0, x0 + d - 1, y0 + d - 1)
        if box[2] - box[0] < 2:
            self.dr.rectangle(box, fill=ICON[colour])
        elif box[2] - box[0] == 2:
            # three pixels across: a plus reads rounder than a square
            self.dr.rectangle((box[0] + 1, box[1], box[0] + 1, box[3]), fill=ICON[colour])
            self.dr.rectangle((box[0], box[1] + 1, box[2], box[1] + 1), fill=ICON[colour])
        else:
            self.dr.ellipse(box, fill=ICON[colour])


def draw_icon(size):
    ic = Icon(size)
    big = size >= 64
    # board with clipped corners and a dark edge
    cut = 1 if size < 48 else 2
    edge = max(1, size // 40)
    s1 = size - 1
    outline = [(cut, 0), (s1 - cut, 0), (s1, cut), (s1, s1 - cut),
               (s1 - cut, s1), (cut, s1), (0, s1 - cut), (0, cut)]
    ic.dr.polygon(outline, fill=ICON["edge"])
    e = edge
    inner = [(cut + e, e), (s1 - cut - e, e), (s1 - e, cut + e),
             (s1 - e, s1 - cut - e), (s1 - cut - e, s1 - e), (cut + e, s1 - e),
             (e, s1 - cut - e), (e, cut + e)]
    ic.dr.polygon(inner, fill=ICON["board"])
    if size >= 48:
        # a lit upper left rim on the board
        b = max(1, size // 64)
        ic.dr.rectangle((cut + e, e, s1 - cut - e, e + b - 1), fill=ICON["board_light"])
        ic.dr.rectangle((e, cut + e, e + b - 1, s1 - cut - e), fill=ICON["board_light"])

    # copper traces and vias
    for pts in TRACES:
        ic.trace(pts, "copper")
        if size >= 128:
            ic.trace(pts, "copper_light", width=0.35)
    for (vx, vy) in VIAS:
        ic.disc(vx, vy, 1.5, "copper")
        ic.disc(vx, vy, 0.5, "hole")

    # gold fingers along the lower edge
    for x in FINGERS:
        ic.span(x, FINGER_TOP, x + 1, 30.6 if size >= 48 else 31, "gold")
        ic.span(x, FINGER_TOP, x + 1, FINGER_TOP + 0.5, "gold_dark")
        if big:
            ic.span(x, FINGER_TOP + 0.5, x + 0.3, 30.6, "white")

    # chips with their legs
    for (x, y, w, h), side, count in CHIPS:
        if side == "x":
            for i in range(count):
                lx = x + 1 + 2 * i
                ic.rect(lx, y - 1, 1, h + 2, "leg")
        else:
            for i in range(count):
                ly = y + 1 + 2 * i
                ic.rect(x - 1, ly, w + 2, 1, "leg")
        ic.rect(x, y, w, h, "chip_dark")
        ic.rect(x, y, w, h - 0.5 if size < 48 else h - 0.6, "chip")
        if size >= 48:
            ic.rect(x, y, w, 0.4, "chip_light")
        # the notch marking pin 1
        if side == "x":
            ic.rect(x, y + h / 2 - 0.5, 1 if size < 48 else 0.7, 1, "chip_dark")
        else:
            ic.rect(x + w / 2 - 0.5, y, 1, 1 if size < 48 else 0.7, "chip_dark")
        if big:
            # printed type marking on the chip
            tx, ty = x + 1.5, y + h / 2 - 0.6
            if side == "x":
                ic.span(tx + 0.5, ty - 0.6, x + w - 1.2, ty, "chip_light")
                ic.span(tx + 0.5, ty + 0.6, x + w - 3, ty + 1.2, "chip_light")
            else:
                ic.span(x + 1.2, y + 2, x + w - 1.2, y + 2.6, "chip_light")
                ic.span(x + 1.2, y + 3.4, x + w - 2.4, y + 4, "chip_light")
            ic.disc(x + 0.9, y + h - 1.6, 0.35, "white")
    return ic.img


def save_icon_png(img, path):
    img.save(path, format="PNG", transparency=ICON["clear"], optimize=False)


def main():
    out = lambda *p: os.path.join(ROOT, *p)
    # Each sketch at its own size and at twice the size ("@2x", for high-DPI
    # screens), from the same geometry.
    sketches = [
        (out("ui", "resources", "sketch.gif"),
         lambda scale: sketch_laminated(100, 85, x0=14, y0=11, leg=8, win_w=15,
                                        centre=18, win_h=40, depth=10, scale=scale)),
        # the sketch box of the main window is 105 x 89 pixels
        (out("PIC", "TR1.GIF"),
         lambda scale: sketch_laminated(105, 89, x0=15, y0=12, leg=8, win_w=16,
                                        centre=19, win_h=43, depth=10, scale=scale)),
        (out("PIC", "TR2.GIF"),
         lambda scale: sketch_tape_shell(105, 89, x0=15, y0=12, band=9, win_w=15,
                                         win_h=41, depth=10, layers=2, scale=scale)),
        (out("PIC", "TR3.GIF"),
         lambda scale: sketch_ring(105, 89, cx=46, cy=42, r_out=30, r_in=15, depth=10,
                                   layers=3, scale=scale)),
    ]
    for path, draw in sketches:
        save_gif(draw(1), path)
        stem, ext = os.path.splitext(path)
        save_gif(draw(2), stem + "@2x" + ext)

    # 32 and 48 for the windows, 64 and 96 as their renditions at twice the
    # size, the larger ones for the desktop's icon theme
    for size in (32, 48, 64, 96, 128, 256):
        save_icon_png(draw_icon(size), out("ui", "resources", "kalyx-%d.png" % size))


if __name__ == "__main__":
    main()
