#!/usr/bin/env python3
"""Draws the three JPEG pictures of the dialogs (and their PNG copies for the page).

Each picture is described here as Magick Vector Graphics (MVG), drawn at four
times its size by ImageMagick and scaled down, then stored as a baseline JPEG
with a JFIF header:

  portrait.jpg        110 x 129  the law statement dialog's portrait: a
                                 stylised bust of Isaac Newton in the manner
                                 of a late 17th-century engraving (long wig,
                                 cravat, oval frame, hatching)
  formula.jpg          46 x 42   a = F/m, typeset as a fraction
  about-portrait.jpg  131 x 209  the About dialog's picture: the same bust
                                 over a plinth with the formula F = m a

The page for browsers carries the same pixels losslessly as PNG
(web/NAME.png: the JPEG decoded, without ancillary chunks), which its Qt reads
without a JPEG decoder.

Needs ImageMagick (Debian's imagemagick) and the Liberation fonts
(fonts-liberation2). Run it from this folder: python3 make_pictures.py
The MVG sources it draws from are written next to the pictures.
"""
import math
import subprocess

INK = "#2B2118"
PAPER = "#EFE6D2"
SERIF_ITALIC = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Italic.ttf"


def hatch_ellipse(cx, cy, rx, ry, step, angle, colour, width):
    """Parallel lines clipped to an ellipse, the engraver's shading."""
    out = []
    a = math.radians(angle)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy, dx
    reach = max(rx, ry)
    t = -reach
    while t <= reach:
        # Points along the line p = c + t*n + s*d, kept where inside the ellipse.
        px, py = cx + t * nx, cy + t * ny
        # Solve ((px + s dx - cx)/rx)^2 + ((py + s dy - cy)/ry)^2 = 1 for s.
        ax = (dx / rx) ** 2 + (dy / ry) ** 2
        bx = 2 * ((px - cx) * dx / rx ** 2 + (py - cy) * dy / ry ** 2)
        cc = ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 - 1
        disc = bx * bx - 4 * ax * cc
        if disc > 0:
            s1 = (-bx - math.sqrt(disc)) / (2 * ax)
            s2 = (-bx + math.sqrt(disc)) / (2 * ax)
            out.append(f"stroke '{colour}' stroke-width {width} "
                       f"line {px + s1 * dx:.1f},{py + s1 * dy:.1f} {px + s2 * dx:.1f},{py + s2 * dy:.1f}")
        t += step
    return out


def bust(cx, top, scale):
    """The bust: robe, cravat, long curled wig, face. Coordinates at scale 1
    fit a 440 x 516 canvas with the face centred on cx."""
    s = scale
    o = []
    # Robe and shoulders.
    o.append(f"fill '#4A3A2C' stroke '{INK}' stroke-width {3*s} "
             f"path 'M {cx-170*s},{top+470*s} C {cx-150*s},{top+350*s} {cx-90*s},{top+330*s} {cx},{top+330*s} "
             f"C {cx+90*s},{top+330*s} {cx+150*s},{top+350*s} {cx+170*s},{top+470*s} Z'")
    o += hatch_ellipse(cx - 95 * s, top + 420 * s, 70 * s, 60 * s, 9 * s, 60, "#1E1711", 2 * s)
    o += hatch_ellipse(cx + 95 * s, top + 420 * s, 70 * s, 60 * s, 9 * s, 120, "#1E1711", 2 * s)
    # Cravat.
    o.append(f"fill '#F4EFE4' stroke '{INK}' stroke-width {2.5*s} "
             f"path 'M {cx-34*s},{top+318*s} L {cx+34*s},{top+318*s} L {cx+22*s},{top+400*s} "
             f"L {cx},{top+410*s} L {cx-22*s},{top+400*s} Z'")
    o.append(f"stroke '{INK}' stroke-width {1.5*s} line {cx},{top+330*s} {cx},{top+400*s}")
    # The wig: a mass of curls falling to the shoulders.
    o.append(f"fill '#8C7A62' stroke '{INK}' stroke-width {3*s} ellipse {cx},{top+190*s} {120*s},{150*s} 0,360")
    o += hatch_ellipse(cx, top + 190 * s, 118 * s, 148 * s, 8 * s, 75, "#5E4E3B", 1.6 * s)
    for side in (-1, 1):
        for i in range(7):
            x = cx + side * (88 + 10 * (i % 2)) * s
            y = top + (120 + 34 * i) * s
            o.append(f"fill '#A39078' stroke '{INK}' stroke-width {2*s} ellipse {x:.1f},{y:.1f} {26*s},{20*s} 0,360")
            o.append(f"fill none stroke '{INK}' stroke-width {1.4*s} ellipse {x:.1f},{y:.1f} {12*s},{8*s} 20,300")
    for i in range(5):
        x = cx + (-60 + 30 * i) * s
        o.append(f"fill '#A39078' stroke '{INK}' stroke-width {2*s} ellipse {x:.1f},{top+58*s:.1f} {24*s},{18*s} 0,360")
    # Face.
    o.append(f"fill '#E8D2B4' stroke '{INK}' stroke-width {2.5*s} ellipse {cx},{top+200*s} {58*s},{78*s} 0,360")
    o += hatch_ellipse(cx + 38 * s, top + 205 * s, 18 * s, 60 * s, 6 * s, 95, "#B59A7A", 1.2 * s)
    # Brows, eyes, nose, mouth, chin.
    for side in (-1, 1):
        ex = cx + side * 22 * s
        o.append(f"fill none stroke '{INK}' stroke-width {2.2*s} path 'M {ex-14*s},{top+172*s} Q {ex},{top+162*s} {ex+14*s},{top+172*s}'")
        o.append(f"fill '#F7F2E8' stroke '{INK}' stroke-width {1.6*s} ellipse {ex},{top+186*s} {10*s},{5*s} 0,360")
        o.append(f"fill '{INK}' stroke none circle {ex},{top+186*s} {ex+3.5*s},{top+186*s}")
    o.append(f"fill none stroke '{INK}' stroke-width {2*s} path 'M {cx-2*s},{top+190*s} L {cx-9*s},{top+228*s} Q {cx},{top+234*s} {cx+8*s},{top+228*s}'")
    o.append(f"fill none stroke '#7A3B2E' stroke-width {2.4*s} path 'M {cx-18*s},{top+250*s} Q {cx},{top+258*s} {cx+18*s},{top+250*s}'")
    o.append(f"fill none stroke '{INK}' stroke-width {1.4*s} path 'M {cx-14*s},{top+268*s} Q {cx},{top+276*s} {cx+14*s},{top+268*s}'")
    return o


def oval_frame(cx, cy, rx, ry):
    o = [f"fill '#D9CCB0' stroke none ellipse {cx},{cy} {rx},{ry} 0,360"]
    o += hatch_ellipse(cx, cy, rx, ry, 7, 0, "#BFAE8C", 1.5)
    return o


def frame_lines(cx, cy, rx, ry):
    return [f"fill none stroke '{INK}' stroke-width 5 ellipse {cx},{cy} {rx},{ry} 0,360",
            f"fill none stroke '{INK}' stroke-width 2 ellipse {cx},{cy} {rx+10},{ry+10} 0,360"]


def portrait():
    w, h = 440, 516
    o = [f"viewbox 0 0 {w} {h}", f"fill '{PAPER}' rectangle 0,0 {w},{h}"]
    o += oval_frame(220, 258, 196, 240)
    o.append("push clip-path oval")
    o += bust(220, 40, 1.0)
    o += frame_lines(220, 258, 196, 240)
    return w, h, o


def about_portrait():
    w, h = 524, 836
    o = [f"viewbox 0 0 {w} {h}", f"fill '{PAPER}' rectangle 0,0 {w},{h}"]
    o += oval_frame(262, 300, 236, 280)
    o += bust(262, 60, 1.15)
    o += frame_lines(262, 300, 236, 280)
    # The plinth with the formula.
    o.append(f"fill '#CDBE9E' stroke '{INK}' stroke-width 5 rectangle 40,620 484,800")
    o += hatch_ellipse(262, 710, 230, 95, 10, 0, "#B3A27F", 1.5)
    o.append(f"fill '{INK}' stroke none font '{SERIF_ITALIC}' font-size 110 text 96,752 'F = ma'")
    return w, h, o


def formula():
    w, h = 184, 168
    o = [f"viewbox 0 0 {w} {h}", f"fill '#FFFFFF' rectangle 0,0 {w},{h}",
         f"fill '#000000' stroke none font '{SERIF_ITALIC}' font-size 74",
         "text 6,104 'a'", "text 52,104 '='",
         "text 116,64 'F'", "text 112,154 'm'",
         "stroke '#000000' stroke-width 6 line 104,84 180,84"]
    return w, h, o


def render(name, size, drawing):
    w, h, commands = drawing
    # The clip-path line is a marker for readers only; MVG needs no clipping here.
    commands = [c for c in commands if not c.startswith("push clip-path")]
    with open(f"{name}.mvg", "w") as f:
        f.write("\n".join(commands) + "\n")
    subprocess.run(["convert", "-size", f"{w}x{h}", f"mvg:{name}.mvg", "-filter", "Lanczos",
                    "-resize", f"{size[0]}x{size[1]}!", "-strip", "-interlace", "none",
                    "-sampling-factor", "1x1", "-quality", "92", f"jpeg:{name}.jpg"], check=True)
    subprocess.run(["convert", f"jpeg:{name}.jpg", "-strip", "-define", "png:compression-level=9",
                    "-define", "png:compression-filter=5", "-define", "png:compression-strategy=1",
                    "-define", "png:exclude-chunk=all", f"png24:web/{name}.png"], check=True)


if __name__ == "__main__":
    render("portrait", (110, 129), portrait())
    render("formula", (46, 42), formula())
    render("about-portrait", (131, 209), about_portrait())
