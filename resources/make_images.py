#!/usr/bin/env python3
"""Draws the program's small pictures as XPM files (text, read by Qt directly).

  MAINICON.xpm  32 x 32, 16 colours: a crate (the body) pushed to the right by
                a red arrow (the force), over a ground line.
  BBALL.xpm     18 x 19: a green double check mark on a transparent background,
                the glyph of the Compute button.

Run it from this folder: python3 make_images.py
"""


def line(grid, x0, y0, x1, y1, colour, thickness=1):
    steps = max(abs(x1 - x0), abs(y1 - y0)) * 4 or 1
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        y = y0 + (y1 - y0) * i / steps
        for dx in range(thickness):
            for dy in range(thickness):
                px, py = int(round(x)) + dx, int(round(y)) + dy
                if 0 <= py < len(grid) and 0 <= px < len(grid[0]):
                    grid[py][px] = colour


def rect(grid, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            grid[y][x] = colour


def write_xpm(path, name, grid, palette):
    height, width = len(grid), len(grid[0])
    with open(path, "w") as f:
        f.write("/* XPM */\n")
        f.write(f"static const char *{name}[] = {{\n")
        f.write(f'"{width} {height} {len(palette)} 1",\n')
        for key, colour in palette.items():
            f.write(f'"{key} c {colour}",\n')
        rows = ['"' + "".join(row) + '"' for row in grid]
        f.write(",\n".join(rows) + "\n};\n")


def main_icon():
    palette = {  # from the 16 standard colours
        ".": "#C0C0C0", "w": "#FFFFFF", "k": "#000000", "g": "#808080",
        "r": "#FF0000", "m": "#800000", "y": "#808000", "Y": "#FFFF00",
        "b": "#000080", "B": "#0000FF", "t": "#008080", "c": "#00FFFF",
    }
    g = [["w"] * 32 for _ in range(32)]
    rect(g, 0, 0, 31, 31, "c")
    rect(g, 1, 1, 30, 30, "w")
    rect(g, 0, 25, 31, 26, "g")           # the ground
    for x in range(1, 31, 3):
        line(g, x, 27, x - 2, 29, "g")    # hatching under it
    rect(g, 14, 11, 28, 24, "y")           # the crate
    rect(g, 15, 12, 27, 23, "Y")
    line(g, 15, 12, 27, 23, "y")
    line(g, 27, 12, 15, 23, "y")
    rect(g, 14, 11, 28, 11, "k")
    rect(g, 14, 24, 28, 24, "k")
    rect(g, 14, 11, 14, 24, "k")
    rect(g, 28, 11, 28, 24, "k")
    rect(g, 2, 16, 9, 18, "r")             # the force
    for i in range(6):
        rect(g, 9 + i, 12 + i, 9 + i, 22 - i, "r")
    rect(g, 2, 3, 3, 9, "b")               # "F" above the arrow
    rect(g, 2, 3, 7, 4, "b")
    rect(g, 2, 6, 6, 6, "b")
    return g, palette


def glyph():
    palette = {".": "None", "d": "#006000", "g": "#00A000", "l": "#40E040"}
    g = [["."] * 18 for _ in range(19)]
    for offset in (0, 5):
        line(g, 1 + offset, 10, 4 + offset, 14, "d", 3)
        line(g, 4 + offset, 14, 11 + offset, 3, "d", 3)
        line(g, 2 + offset, 10, 4 + offset, 13, "g", 2)
        line(g, 5 + offset, 13, 11 + offset, 4, "g", 2)
        line(g, 5 + offset, 12, 11 + offset, 4, "l", 1)
    return g, palette


if __name__ == "__main__":
    write_xpm("MAINICON.xpm", "MAINICON", *main_icon())
    write_xpm("BBALL.xpm", "BBALL", *glyph())
