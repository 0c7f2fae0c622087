"""Turns picture recipes into SVG. Every public method of Canvas is a kind of layer."""
import hashlib
import math
import random
from xml.sax.saxutils import escape

import emblems

COLOURS = {
    "ground": "#10142A", "panel": "#232B4A", "panel_low": "#151A30", "line": "#39436B", "gold": "#E2B960",
    "text": "#F3E7CC", "muted": "#9AA3BF", "good": "#58C26E", "bad": "#E2574C", "white": "#FFFFFF",
    "black": "#000000", "clear": "#FFFFFF00", "ivory": "#FFFBEF:#F0E4C6:#C4AF80", "gilt": "#F6DA86:#C8922F",
    "grade1": "#9AA3AF", "grade2": "#58C26E", "grade3": "#4F9BF0", "grade4": "#B072F2", "grade5": "#F2B13C",
    # The hues behind emblems.
    "red": "#C2452A", "orange": "#C9772B", "yellow": "#C2A23C", "green": "#35A066", "teal": "#3F8E9E",
    "blue": "#3A6BBE", "violet": "#8845BC", "pink": "#C0508C", "brown": "#97622B", "grey": "#6F7890",
    "night": "#45408F", "ice": "#62A9D6",
}


def stops_of(colours):
    """The colours of "a:b:c", with the names resolved."""
    return [stop for colour in colours.split(":") for stop in COLOURS.get(colour, colour).split(":")]


def mix(colour, other, share):
    a, b = (bytes.fromhex(stops_of(c)[0][1:7]) for c in (colour, other))
    return "#" + bytes(round(x + (y - x) * share) for x, y in zip(a, b)).hex()


def pair(value):
    """"96x48", or one number for both."""
    first, _, second = str(value).partition("x")
    return float(first), float(second or first)


class Canvas:
    """One picture, measured in units of the interface."""

    def __init__(self, library, size):
        self.library = library
        self.width, self.height = pair(size)
        self.border = None
        self._definitions = {}
        self._parts = []

    def _svg(self):
        return f"<defs>{''.join(self._definitions.values())}</defs>{''.join(self._parts)}"

    def _define(self, tag, attributes, content):
        name = "d" + hashlib.md5(f"{tag}{attributes}{content}".encode()).hexdigest()[:10]
        self._definitions[name] = f'<{tag} id="{name}" {attributes}>{content}</{tag}>'
        return f"url(#{name})"

    def _paint(self, colours, tag="linearGradient", shape='x2="0" y2="1"'):
        stops = stops_of(colours)
        if len(stops) == 1:
            return stops[0]
        content = "".join(f'<stop offset="{i / (len(stops) - 1):.3f}" stop-color="{c}"/>' for i, c in enumerate(stops))
        return self._define(tag, shape, content)

    def _halo(self, hue, y=0.42):
        colours = f"{hue}:{mix(hue, 'black', 0.38)}:{mix(hue, 'black', 0.76)}"
        return self._paint(colours, "radialGradient", f'cy="{y}" r="0.78"')

    def _box(self, paint, line, width, radius, inset=0):
        edge = inset + (width / 2 if line else 0)
        w, h = self.width - 2 * edge, self.height - 2 * edge
        stroke = f'stroke="{self._paint(line)}" stroke-width="{width}"' if line else ""
        self._parts.append(f'<rect x="{edge}" y="{edge}" width="{w}" height="{h}" '
                           f'rx="{min(max(radius - edge, 0), w / 2, h / 2)}" fill="{paint}" {stroke}/>')

    def _placed(self, content, extent, fit, x, y, turn):
        """Centres `content`, a square of `extent`, on a point given in shares of the picture."""
        scale = fit * min(self.width, self.height) / extent
        self._parts.append(f'<g transform="translate({x * self.width} {y * self.height}) rotate({turn}) '
                           f'scale({scale}) translate({-extent / 2} {-extent / 2})">{content}</g>')

    def fill(self, colours, across=0):
        """The whole picture, shaded downwards or across."""
        self._box(self._paint(colours, shape='x2="1"') if across else self._paint(colours), None, 0, 0)

    def frame(self, fill="none", line=None, width=2, radius=12, inset=0):
        """A rounded box that is sliced. It shades between its borders, so it stretches evenly."""
        self.border = min(max(radius, inset + width) + 1, self.width / 2 - 0.5, self.height / 2 - 0.5)
        span = f'gradientUnits="userSpaceOnUse" x2="0" y1="{self.border}" y2="{self.height - self.border}"'
        self._box(self._paint(fill, shape=span), line, width, radius, inset)

    def shadow(self, colour="black", blur=8, radius=16):
        """A soft box that is sliced."""
        soften = self._define("filter", 'x="-1" y="-1" width="3" height="3"', f'<feGaussianBlur stdDeviation="{blur / 2.5}"/>')
        self.border = blur * 2 + radius / 2
        self._parts.append(f'<g filter="{soften}">')
        self._box(self._paint(colour), None, 0, radius + blur, blur)
        self._parts.append("</g>")

    def disc(self, fill="none", line=None, width=2, inset=0):
        self._box(self._paint(fill), line, width, self.width, inset)

    def glow(self, colour="white", alpha=1, fit=1, x=0.5, y=0.5):
        tint = stops_of(colour)[0][:7]
        fade = ":".join(f"{tint}{round(255 * alpha * (1 - i / 6) ** 2):02x}" for i in range(7))
        self._placed(f'<circle cx="50" cy="50" r="50" fill="{self._paint(fade, "radialGradient", "")}"/>', 100, fit, x, y, 0)

    def shape(self, path, fill="white", line=None, width=8, fit=1, x=0.5, y=0.5, turn=0):
        """An SVG path in a square of 100."""
        stroke = f'stroke="{stops_of(line)[0]}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"' if line else ""
        self._placed(f'<path d="{path}" fill="{self._paint(fill)}" {stroke}/>', 100, fit, x, y, turn)

    def star(self, fill="gilt", points=5, waist=0.42, **placing):
        corners = ((50 * (waist if i % 2 else 1), math.pi * i / points) for i in range(2 * int(points)))
        self.shape("M" + "L".join(f"{50 + r * math.sin(a):.1f} {50 - r * math.cos(a):.1f}" for r, a in corners) + "Z", fill, **placing)

    def emblem(self, name, colour="ivory", fit=0.9, x=0.5, y=0.5, turn=0, alpha=1, shadow=1):
        body = self.library.body(name)
        below = f'<g opacity="0.45" transform="translate(7 12)">{body}</g>' if shadow else ""
        self._placed(f'<g opacity="{alpha}">{below}<g fill="{self._paint(colour)}">{body}</g></g>', emblems.SIZE, fit, x, y, turn)

    def text(self, words, colour="text", fit=0.8, x=0.5, y=0.5, font="Lato", line="#0B0E1F", width=12):
        style = f'x="50" y="86" font-size="100" font-family="{font}" font-weight="bold" text-anchor="middle"'
        self._placed(f'<text {style} fill="{self._paint(colour)}" stroke="{stops_of(line)[0]}" stroke-width="{width}" '
                     f'stroke-linejoin="round" paint-order="stroke">{escape(words)}</text>', 100, fit, x, y, 0)

    def tile(self, name, hue, line=None, radius=10, fit=0.72):
        """An emblem on a rounded square."""
        self._box(self._halo(hue), line, 3, radius)
        self.emblem(name, fit=fit)

    def medal(self, name, hue, line="gold", fit=0.62):
        """An emblem on a disc."""
        self._box(self._halo(hue), line, self.width / 28, self.width)
        self.emblem(name, fit=fit)

    def card(self, name, hue):
        """A portrait, upright with a dark foot for stars and name, or square."""
        upright = self.height > self.width
        self._box(self._halo(hue, 0.36 if upright else 0.45), None, 0, self.width * 0.06)
        if upright:
            self._box(self._paint("#00000000:#00000000:#00000020:#000000E0"), None, 0, self.width * 0.06)
        self.emblem(name, fit=0.78, y=0.42 if upright else 0.5)

    def scenery(self, sky, land, landmark=None, seed=1, stars=90, ridges=3, horizon=0.52, x=0.78):
        """A sky with stars, a landmark and ridges of hills that darken towards the viewer."""
        chance = random.Random(seed)
        self.fill(sky)
        for _ in range(int(stars)):
            self._parts.append(f'<circle cx="{chance.uniform(0, self.width):.0f}" cy="{chance.uniform(0, horizon) * self.height:.0f}" '
                               f'r="{chance.uniform(0.8, 2.2):.1f}" fill="#fff" opacity="{chance.uniform(0.2, 0.8):.2f}"/>')
        if landmark:
            self.emblem(landmark, land, fit=0.36, x=x, y=horizon - 0.12, alpha=0.55, shadow=0)
        haze = stops_of(sky)[-1]
        for ridge in range(int(ridges)):
            base = horizon + (0.95 - horizon) * ridge / ridges
            self._ridge(chance, base, mix(haze, land, 0.45 + 0.55 * (ridge + 1) / ridges))

    def spire(self, stone="#3B3170", light="#E2B960", x=0.44, width=0.2, floors=14, seed=1, alpha=0.9):
        """A tower that rises through the whole picture, floor upon floor, with lit windows, battlements, a pointed
        roof and a beacon at its tip. `width` is the foot's share of the picture's width; the top is a fifth narrower."""
        chance = random.Random(seed)
        floors = int(floors)
        centre, top = x * self.width, 0.1 * self.height
        foot = width * self.width / 2
        crest = foot * 0.8
        half = lambda y: crest + (foot - crest) * (y - top) / (self.height - top)
        body = self._define("linearGradient", 'x2="1" y2="0"', "".join(
            f'<stop offset="{o}" stop-color="{c}"/>' for o, c in
            ((0, mix(stone, "black", 0.55)), (0.3, stone), (0.45, mix(stone, "white", 0.14)), (0.7, stone),
             (1, mix(stone, "black", 0.6)))))
        parts = [f'<path d="M{centre - crest:.0f} {top:.0f}L{centre + crest:.0f} {top:.0f}L{centre + foot:.0f} {self.height:.0f}'
                 f'L{centre - foot:.0f} {self.height:.0f}Z" fill="{body}"/>']
        ledge, dark = mix(stone, "white", 0.22), mix(stone, "black", 0.65)
        step = (self.height - top) / floors
        for floor in range(floors):
            y = top + floor * step
            w = half(y)
            parts.append(f'<rect x="{centre - w - 10:.0f}" y="{y:.0f}" width="{2 * w + 20:.0f}" height="12" rx="4" fill="{ledge}"/>')
            radius, tall = w * 0.11, step * 0.42
            for share in (-0.55, 0, 0.55):
                left, high = centre + share * w - radius, y + step * 0.3
                lit = chance.random() < 0.5
                if lit:
                    parts.append(f'<circle cx="{left + radius:.0f}" cy="{high + tall / 2:.0f}" r="{tall * 0.8:.0f}" '
                                 f'fill="{self._paint(f"{light}50:{light}00", "radialGradient", "")}"/>')
                shade = f'fill="{light}" opacity="{chance.uniform(0.55, 0.9):.2f}"' if lit else f'fill="{dark}"'
                parts.append(f'<path d="M{left:.1f} {high + tall:.1f}V{high + radius:.1f}A{radius:.1f} {radius:.1f} 0 0 1 '
                             f'{left + 2 * radius:.1f} {high + radius:.1f}V{high + tall:.1f}Z" {shade}/>')
        cap = crest * 1.18
        parts.append(f'<rect x="{centre - cap:.0f}" y="{top - 40:.0f}" width="{2 * cap:.0f}" height="52" rx="6" fill="{ledge}"/>')
        merlon = 2 * cap / 9
        for k in range(0, 9, 2):
            parts.append(f'<rect x="{centre - cap + k * merlon:.0f}" y="{top - 82:.0f}" width="{merlon:.0f}" height="44" fill="{ledge}"/>')
        parts.append(f'<path d="M{centre - crest * 0.7:.0f} {top - 82:.0f}L{centre:.0f} {0.02 * self.height:.0f}'
                     f'L{centre + crest * 0.7:.0f} {top - 82:.0f}Z" fill="{body}"/>')
        self._parts.append(f'<g opacity="{alpha}">{"".join(parts)}</g>')
        self.glow(light, alpha=0.55, fit=0.42, x=x, y=0.025)

    def worldmap(self, land="#2E5B3A:#2B4A45:#3D5670:#4D4A52:#5A2E26", sea="#0A2236:#0F3550", road="", marks="",
                 regions="pine-tree|birch-trees:evil-tree|tombstone:peaks|stone-pile:smoking-volcano|stone-pile", seed=1, part=1, parts=2):
        """One piece of a map cut into `parts` side by side: a coast round a land that changes from west to east, its
        regions strewn with their emblem, a dashed road through `road` and landmarks at `marks` ("emblem@x,y ...").
        Places count from the whole map's middle, y downwards, as the world map table gives them."""
        parts, part = int(parts), int(part)
        width, height = self.width * parts, self.height
        chance = random.Random(seed)
        point = lambda text: tuple(width / 2 + float(v) if i == 0 else height / 2 + float(v) for i, v in enumerate(text.split(",")))
        stops = stops_of(land)
        fill = self._define("linearGradient", f'gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="{width}" y2="0"',
                            "".join(f'<stop offset="{i / (len(stops) - 1):.3f}" stop-color="{c}"/>' for i, c in enumerate(stops)))
        parts_svg = [f'<rect width="{width}" height="{height}" fill="{self._paint(sea)}"/>']
        for _ in range(int(width / 18)):
            x, y = chance.uniform(0, width), chance.choice([chance.uniform(0, 150), chance.uniform(830, height)])
            parts_svg.append(f'<path d="M{x:.0f} {y:.0f}q9 -6 18 0t18 0" fill="none" stroke="#9FD4F0" stroke-opacity="0.22" '
                             f'stroke-width="2.5" stroke-linecap="round"/>')

        def coast(base, swing):
            points, y = [], base
            for x in range(-60, int(width) + 120, 60):
                y = base + (y - base) * 0.6 + chance.uniform(-swing, swing)
                points.append((x, y))
            return points
        top, bottom = coast(128, 34), coast(872, 30)
        outline = [*top, *reversed(bottom)]
        path = "M" + " ".join(f"{(a[0] + b[0]) / 2:.0f},{(a[1] + b[1]) / 2:.0f} Q{b[0]:.0f},{b[1]:.0f}"
                              for a, b in zip(outline, outline[1:] + outline[:1]))
        path = path.rsplit(" Q", 1)[0] + "Z"
        parts_svg.append(f'<path d="{path}" fill="none" stroke="#D8C28A" stroke-opacity="0.55" stroke-width="14"/>')
        parts_svg.append(f'<path d="{path}" fill="{fill}"/>')
        # Light from the north-west and a darker south.
        shade = self._paint("#FFFFFF14:#00000000:#00000040")
        parts_svg.append(f'<path d="{path}" fill="{shade}"/>')

        route = [point(p) for p in road.split()]
        spots = [point(m.split("@")[1]) for m in marks.split()] + route
        symbols = {}

        def emblem(name, x, y, size, colour, alpha=1.0, shadow=True):
            if name not in symbols:
                symbols[name] = self._define("symbol", f'viewBox="0 0 {emblems.SIZE} {emblems.SIZE}"', self.library.body(name))[5:-1]
            use = f'<use href="#{symbols[name]}" x="{x - size / 2:.0f}" y="{y - size / 2:.0f}" width="{size:.0f}" height="{size:.0f}"'
            if shadow:
                parts_svg.append(f'{use} fill="#000000" opacity="{0.35 * alpha:.2f}" transform="translate({size * 0.06:.1f} {size * 0.1:.1f})"/>')
            parts_svg.append(f'{use} fill="{self._paint(colour)}" opacity="{alpha:.2f}"/>')

        # A river between the first two regions, under the road.
        river_x = width * 0.27
        river = [(river_x + chance.uniform(-50, 50), y) for y in range(100, 921, 80)]
        parts_svg.append('<path d="M' + " ".join(f"{x:.0f},{y:.0f}" for x, y in river) +
                         '" fill="none" stroke="#3F8EB8" stroke-width="22" stroke-linecap="round" stroke-linejoin="round" opacity="0.9"/>')

        names = [region.split("|") for region in regions.split(":")]
        hues = {"pine-tree": "#1F4A2C:#143220", "birch-trees": "#2F6B3A:#1B3F24", "evil-tree": "#3A3048:#221C2E",
                "tombstone": "#8A93A4:#4A5263", "peaks": "#DDE8F5:#56708F", "mountaintop": "#C8D8EC:#4A6282",
                "smoking-volcano": "#8A4030:#3E1A14", "stone-pile": "#6A5A58:#3A302E", "burning-tree": "#C9772B:#5A2414"}
        large = {"peaks", "mountaintop", "smoking-volcano"}
        placed = []
        for _ in range(int(width / 5)):
            x, y = chance.uniform(0, width), chance.uniform(190, 830)
            if any(math.hypot(x - sx, y - sy) < 130 for sx, sy in spots) or abs(x - river_x) < 50:
                continue
            name = chance.choice(names[min(len(names) - 1, int(x / width * len(names)))])
            size = chance.uniform(84, 130) if name in large else chance.uniform(36, 60)
            if any(math.hypot(x - px, y - py) < 0.62 * (size + other) for px, py, other in placed):
                continue
            placed.append((x, y, size))
        for x, y, size in sorted(placed, key=lambda item: item[1]):
            name = chance.choice(names[min(len(names) - 1, int(x / width * len(names)))])
            emblem(name, x, y, size if name in large else min(size, 60), hues.get(name, "ivory"), 0.92)

        if len(route) > 1:
            pts = [route[0], *route, route[-1]]
            curve = f"M{route[0][0]:.0f},{route[0][1]:.0f}"
            for a, b, c, d in zip(pts, pts[1:], pts[2:], pts[3:]):
                c1 = (b[0] + (c[0] - a[0]) / 6, b[1] + (c[1] - a[1]) / 6)
                c2 = (c[0] - (d[0] - b[0]) / 6, c[1] - (d[1] - b[1]) / 6)
                curve += f" C{c1[0]:.0f},{c1[1]:.0f} {c2[0]:.0f},{c2[1]:.0f} {c[0]:.0f},{c[1]:.0f}"
            parts_svg.append(f'<path d="{curve}" fill="none" stroke="#241A10" stroke-opacity="0.55" stroke-width="22" stroke-linecap="round"/>')
            parts_svg.append(f'<path d="{curve}" fill="none" stroke="#EBD49A" stroke-width="7" stroke-dasharray="16 14" stroke-linecap="round"/>')
        for mark in marks.split():
            name, where = mark.split("@")
            x, y = point(where)
            emblem(name, x, y, 120, "ivory", 0.95)
        self._parts.append(f'<g transform="translate({-(part - 1) * self.width} 0)">{"".join(parts_svg)}</g>')

    def _ridge(self, chance, base, colour):
        points, x = [], 0
        while not points or points[-1][0] < self.width:
            points.append((x, (base + chance.uniform(-0.055, 0.055)) * self.height))
            x += chance.uniform(0.08, 0.2) * self.height
        outline = "L".join(f"{x:.0f} {y:.0f}" for x, y in points)
        paint = self._paint(f"{colour}:{mix(colour, 'black', 0.3)}")
        self._parts.append(f'<path d="M{outline}V{self.height}H0Z" fill="{paint}"/>')


class Picture:
    """A drawn recipe, measured in pixels."""

    def __init__(self, recipe, library):
        options = dict(recipe.options)
        layers = [(kind, words, dict(own)) for kind, words, own in recipe.layers]
        for _, _, own in layers:
            options.update({key: own.pop(key) for key in ("size", "scale", "grey") if key in own})

        canvas = Canvas(library, options.get("size", 64))
        for kind, words, own in layers:
            getattr(canvas, kind)(*words, **own)
        if options.get("grey"):
            grey = canvas._define("filter", "", '<feColorMatrix type="saturate" values="0"/>')
            canvas._parts = [f'<g opacity="0.7" filter="{grey}">', *canvas._parts, "</g>"]

        scale = options.get("scale", 2)
        self.name = recipe.name
        self.page = str(options.get("page", ""))
        self.width, self.height = round(canvas.width * scale), round(canvas.height * scale)
        self.border = canvas.border and int(canvas.border * scale)
        self._view = f'viewBox="0 0 {canvas.width} {canvas.height}" preserveAspectRatio="none">{canvas._svg()}'

    def at(self, x, y):
        return f'<svg x="{x}" y="{y}" width="{self.width}" height="{self.height}" {self._view}</svg>'


def document(width, height, content):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">{content}</svg>'


def atlas(name, pictures):
    """Packs the pictures on shelves, each page's on a sheet of its own. Returns each sheet's file name and SVG, and the
    atlas's description."""
    pages = {}
    for p in pictures:
        pages.setdefault(p.page, []).append(p)
    # The pictures without a page are on the first.
    order = sorted(pages, key=lambda page: page != "")
    sheets, listed, sprites = [], [], []
    for number, page in enumerate(order):
        file = f"{name}_{page}" if page else name
        svg, placed = sheet(pages[page])
        sheets.append((file, svg))
        if number:
            listed.append(f'  <Page texture="Atlas/{file}.png"/>\n')
        in_page = f' page="{number}"' if number else ""
        sprites += [line.replace("/>", f"{in_page}/>") for line in placed]
    description = f'<Atlas texture="Atlas/{name}.png" scale="2">\n{"".join(listed)}{"".join(sprites)}</Atlas>\n'
    return sheets, description


def sheet(pictures):
    gap = 8  # keeps neighbours apart in the smaller mipmaps
    area = sum((p.width + gap) * (p.height + gap) for p in pictures)
    width = 2 ** math.ceil(math.log2(max(math.sqrt(area), *(p.width + 2 * gap for p in pictures))))
    x, y, shelf = gap, gap, 0
    drawn, sprites = [], []
    for p in sorted(pictures, key=lambda p: -p.height):
        if x + p.width + gap > width:
            x, y, shelf = gap, y + shelf + gap, 0
        border = f' border="{p.border} {p.border} {p.border} {p.border}"' if p.border else ""
        sprites.append(f'  <Sprite name="{p.name}" x="{x}" y="{y}" width="{p.width}" height="{p.height}"{border}/>\n')
        drawn.append(p.at(x, y))
        x, shelf = x + p.width + gap, max(shelf, p.height)
    height = math.ceil((y + shelf + gap) / 16) * 16
    return document(width, height, "".join(drawn)), sprites
