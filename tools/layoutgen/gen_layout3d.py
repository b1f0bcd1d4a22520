#!/usr/bin/env python3
"""Writes the seat layout files of the 3D tile table and the size manifest of the kit's and the table's art.

    python3 tools/layoutgen/gen_layout3d.py [package_dir]

package_dir defaults to packages/225 beside this script's repository. Outputs:
  <package_dir>/layout3d/layout_4_14/layout_<kind>_cards_<side>.json   (twenty files)
  <package_dir>/sizes-layout3d.json

The files are authored for a visible height of 750. Positions are pixels of the visible area (origin at its
lower-left corner). The left and right seats' x, the top seat's x and the bottom discards' x are replaced at
load time by anchors on the table, so their item x values are offsets from those anchors; every y is taken as
written. Re-tune the per-side parameters below and run the script again; commit the outputs.
"""
import json
import os
import sys

# Tile values that have faces: the three suits, the honours and the flowers.
FACES = [v for s in (10, 20, 30) for v in range(s + 1, s + 10)] + list(range(41, 48)) + list(range(50, 59))
HAND_SIZES = (2, 5, 8, 11, 14, 17)
HEAP_SLOTS = 4
DISCARD_ROWS, DISCARD_PER_ROW = 3, 12  # 36 discard slots per side
FLOWER_SLOTS = 8

# Frame sizes (unscaled), by name. "{N}" runs over FACES; corners over id 1..7 and variant 1..7; arrows over
# views 1..4.
FRAMES = {
    # own seat (the own-hand controller names these)
    "bottom_hand_1.png": (72, 108),
    "bottom_extra_bg.png": (72, 108),
    "bottom_extra_an.png": (72, 108),
    "hand_card_{N}.png": (96, 124),
    # other seats
    "top_hand_1.png": (44, 64),
    "left_hand_1.png": (32, 70),
    "right_hand_1.png": (32, 70),
    "left_extra_bg.png": (58, 44),
    "left_extra_an.png": (58, 44),
    "right_extra_bg.png": (58, 44),
    "right_extra_an.png": (58, 44),
    "left_card_{N}.png": (48, 32),
    "right_card_{N}.png": (48, 32),
    # marks
    "ting_tip.png": (28, 28),
    "ting_tip_da.png": (28, 28),
    "ting_tip_duo.png": (28, 28),
    # operation bar and chooser
    "btn_handle_handle_bg.png": (540, 138),
    "btn_handle_bg_hint.png": (496, 140),
    # wind clock (table sheet); every part covers the whole clock and is centred on it
    "clock_bg.png": (150, 150),
    "clock_bg2.png": (110, 110),
}
CORNER_SIZE = (24, 24)
ARROW_SIZE = (40, 40)
POINTER_SIZE = (30, 40)
BAR_BUTTON_SIZE = (144, 120)
CLOCK_PART_SIZE = (150, 150)

# Table art per skin folder ("layout3d/table/" itself and the three skins), and the side masks.
TABLE_FILES = {
    "room_bg1.jpg": (1800, 750),
    "table.png": (1410, 750),
    "table1.png": (300, 750),
    "table2.png": (734, 750),
    "table3.png": (300, 750),
}
TABLE_MASKS = {"tablemask1.png": (220, 750), "tablemask3.png": (220, 750)}
SKINS = ("", "1/", "2/", "3/")


def part(file, x, y, scale, back=None):
    p = {"file": file, "x": round(x, 2), "y": round(y, 2), "scale": scale}
    if back:
        p["back"] = back
    return p


# Looks of a tile per side: body, back, face template and its place in the body, corner template and place.
# A place (x, y, scale) gives where the part's centre stands from the tile's centre.
LOOKS = {
    "bottom": dict(body="bottom_extra_bg.png", back="bottom_extra_an.png", face="hand_card_{NUM}.png",
                   face_at=(0, 8, 0.7), corner="corner_{NUM}_1.png", corner_at=(-20, 30, 1)),
    "top": dict(body="bottom_extra_bg.png", back="bottom_extra_an.png", face="hand_card_{NUM}.png",
                face_at=(0, 8, 0.7), corner="corner_{NUM}_4.png", corner_at=(-20, 30, 1)),
    "left": dict(body="left_extra_bg.png", back="left_extra_an.png", face="left_card_{NUM}.png",
                 face_at=(0, 4, 1), corner="corner_{NUM}_2.png", corner_at=(-18, 12, 0.7)),
    "right": dict(body="right_extra_bg.png", back="right_extra_an.png", face="right_card_{NUM}.png",
                  face_at=(0, 4, 1), corner="corner_{NUM}_3.png", corner_at=(18, 12, 0.7)),
}
STANDING = {"bottom": "bottom_hand_1.png", "top": "top_hand_1.png", "left": "left_hand_1.png",
            "right": "right_hand_1.png"}


def part_offset(body, at):
    """A part's "x" and "y" in an item: the kit adds half the body frame to them, measured from the tile's
    centre, so the file holds the part's place less half the body."""
    w, h = FRAMES[body]
    whole = lambda v: int(v) if v == int(v) else v
    return whole(at[0] - w / 2), whole(at[1] - h / 2)


def lying(side, idx, z, x, y, scale, with_back=False):
    look = LOOKS[side]
    fx, fy = part_offset(look["body"], look["face_at"])
    cx, cy = part_offset(look["body"], look["corner_at"])
    return {
        "id": idx,
        "zorder": z,
        "ground": part(look["body"], x, y, scale, look["back"] if with_back else None),
        "card": part(look["face"], fx, fy, look["face_at"][2]),
        "corner": part(look["corner"], cx, cy, look["corner_at"][2]),
    }


def standing(side, idx, z, x, y, scale):
    return {"id": idx, "zorder": z, "ground": part(STANDING[side], x, y, scale)}


# Per-side geometry. A seat's hand runs from its slot 1 along `step` (dx, dy per tile); melds come first
# along the same line, so a hand of size 3k+2 starts (14 - size) / 3 meld spans further on. The tile of a
# full class (3k+2 tiles: the drawn one) stands `gap` further on. Coordinates: x is an offset from the side's
# anchor (bottom: absolute), y absolute.
SIDES = {
    "left": dict(start=(0, 640), step=(0, -30), meld_span=100, gap=10, scale=1.0, heap_scale=0.8,
                 arrow=(40, 0, 0.8), raise4=(0, 10), z_dir=+1,
                 out=dict(first=(60, 560), along=(0, -26), rows=(48, 0), scale=0.8),
                 hua=dict(first=(0, 600), along=(0, -26), scale=0.8),
                 files_z=dict(heap=220, show=220, wall=220, out=200, hua=210)),
    "right": dict(start=(0, 215), step=(0, 30), meld_span=100, gap=10, scale=1.0, heap_scale=0.8,
                  arrow=(-40, 0, 0.8), raise4=(0, 10), z_dir=-1,
                  out=dict(first=(-60, 190), along=(0, 26), rows=(-48, 0), scale=0.8),
                  hua=dict(first=(0, 190), along=(0, 26), scale=0.8),
                  files_z=dict(heap=220, show=220, wall=220, out=200, hua=210)),
    "top": dict(start=(260, 680), step=(-38, 0), meld_span=120, gap=10, scale=1.0, heap_scale=0.5,
                show_scale=0.5, heap_step=(-32, 0), arrow=(0, -45, 0.6), raise4=(0, 10), z_dir=+1,
                out=dict(first=(165, 585), along=(-30, 0), rows=(0, -38), scale=0.45, rows_on_top=True),
                hua=dict(first=(200, 620), along=(30, 0), scale=0.4),
                files_z=dict(heap=100, show=100, wall=100, out=120, hua=110)),
    "bottom": dict(start=(148, 54), step=(75, 0), meld_span=200, gap=20, scale=1.0, heap_scale=0.94,
                   show_scale=1.0, heap_step=(64, 0), arrow=(0, 60, 0.7), raise4=(0, 26), z_dir=+1,
                   out=dict(first=(-176, 212), along=(32, 0), rows=(0, 44), scale=0.5, rows_on_top=False),
                   hua=dict(first=(-112, 155), along=(32, 0), scale=0.5),
                   files_z=dict(heap=400, show=400, wall=400, out=300, hua=310)),
}


def hand_points(p, size):
    """Places of the slots of the hand list of `size` tiles."""
    sx, sy = p["start"]
    dx, dy = p["step"]
    if size > 14:
        # A 17-tile class on a 14-tile table: no melds fit before it; tighten the pitch.
        dx, dy = dx * 0.86, dy * 0.86
        melds = 0
    else:
        melds = (14 - size) // 3
    ux = (dx > 0) - (dx < 0)
    uy = (dy > 0) - (dy < 0)
    x0 = sx + ux * melds * p["meld_span"]
    y0 = sy + uy * melds * p["meld_span"]
    pts = []
    for i in range(size):
        x, y = x0 + i * dx, y0 + i * dy
        if i == size - 1 and size % 3 == 2:
            x += ux * p["gap"]
            y += uy * p["gap"]
        pts.append((x, y))
    return pts


def z_of(p, i, count):
    return i + 1 if p["z_dir"] > 0 else count - i


def wall_file(side, p):
    f = {"x": 0, "y": 0, "zorder": p["files_z"]["wall"]}
    for size in HAND_SIZES:
        pts = hand_points(p, size)
        f["items_%d" % size] = [standing(side, i, z_of(p, i, size), x, y, p["scale"]) for i, (x, y) in enumerate(pts)]
    return f


def show_file(side, p):
    f = {"x": 0, "y": 0, "zorder": p["files_z"]["show"]}
    scale = p.get("show_scale", p["heap_scale"])
    for size in HAND_SIZES:
        pts = hand_points(p, size)
        f["items_%d" % size] = [lying(side, i, z_of(p, i, size), x, y, scale) for i, (x, y) in enumerate(pts)]
    return f


def heap_file(side, p):
    f = {"x": 0, "y": 0, "zorder": p["files_z"]["heap"], "items": []}
    sx, sy = p["start"]
    dx, dy = p.get("heap_step", p["step"])
    ux = (dx > 0) - (dx < 0)
    uy = (dy > 0) - (dy < 0)
    ax, ay, ascale = p["arrow"]
    rx, ry = p["raise4"]
    for g in range(HEAP_SLOTS):
        gx, gy = sx + ux * g * p["meld_span"], sy + uy * g * p["meld_span"]
        pts = [(gx + t * dx, gy + t * dy) for t in range(3)]
        pts.append((pts[1][0] + rx, pts[1][1] + ry))
        base = 4 * g if p["z_dir"] > 0 else 4 * (HEAP_SLOTS - 1 - g)
        tiles = []
        for t, (x, y) in enumerate(pts):
            if t == 3:
                z = base + 3
            else:
                z = base + (t if p["z_dir"] > 0 else 2 - t)
            tiles.append(lying(side, t, z, x, y, p["heap_scale"], with_back=True))
        f["items"].append({
            "id": g,
            "items": tiles,
            "direct": {"file": "direct_%s_{NUM}.png" % side, "x": round(pts[1][0] + ax, 2),
                       "y": round(pts[1][1] + ay, 2), "scale": ascale, "zorder": base + 4 if p["z_dir"] > 0 else 20},
        })
    return f


def out_file(side, p):
    o = p["out"]
    f = {"x": 0, "y": 0, "zorder": p["files_z"]["out"], "items": []}
    fx, fy = o["first"]
    ax, ay = o["along"]
    rx, ry = o["rows"]
    n = 0
    for r in range(DISCARD_ROWS):
        for j in range(DISCARD_PER_ROW):
            x, y = fx + r * rx + j * ax, fy + r * ry + j * ay
            if side in ("left", "right"):
                z = r * 20 + (j + 1 if side == "left" else DISCARD_PER_ROW - j)
            elif o.get("rows_on_top"):
                z = r * 20 + j          # rows further on lie nearer the viewer
            else:
                z = (DISCARD_ROWS - 1 - r) * 20 + j
            f["items"].append(lying(side, n, z, x, y, o["scale"]))
            n += 1
    return f


def hua_file(side, p):
    h = p["hua"]
    f = {"x": 0, "y": 0, "zorder": p["files_z"]["hua"], "items": []}
    fx, fy = h["first"]
    ax, ay = h["along"]
    for i in range(FLOWER_SLOTS):
        z = i + 1 if side != "right" else FLOWER_SLOTS - i
        f["items"].append(lying(side, i, z, fx + i * ax, fy + i * ay, h["scale"]))
    return f


def manifest():
    m = {}
    for name, size in FRAMES.items():
        if "{N}" in name:
            for v in FACES:
                m[name.replace("{N}", str(v))] = list(size)
        else:
            m[name] = list(size)
    for cid in range(1, 8):
        for variant in range(1, 8):
            m["corner_%d_%d.png" % (cid, variant)] = list(CORNER_SIZE)
    for side in ("bottom", "left", "right", "top"):
        for view in range(1, 5):
            m["direct_%s_%d.png" % (side, view)] = list(ARROW_SIZE)
    for i in range(1, 7):
        m["card_point_%d.png" % i] = list(POINTER_SIZE)
        m["btn_handle_btn_%d.png" % i] = list(BAR_BUTTON_SIZE)
    for wind in range(0, 5):
        for side in range(1, 5):
            for part_no in (1, 2):
                m["clock_%d_%d%d.png" % (wind, side, part_no)] = list(CLOCK_PART_SIZE)
    for light in range(1, 5):
        m["clock_guang%d.png" % light] = list(CLOCK_PART_SIZE)
    for skin in SKINS:
        for name, size in TABLE_FILES.items():
            m["layout3d/table/%s%s" % (skin, name)] = list(size)
    for name, size in TABLE_MASKS.items():
        m["layout3d/table/" + name] = list(size)
    return dict(sorted(m.items()))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pkg = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "packages", "225")
    folder = os.path.join(pkg, "layout3d", "layout_4_14")
    os.makedirs(folder, exist_ok=True)
    makers = {"heap": heap_file, "hua": hua_file, "out": out_file, "show": show_file, "wall": wall_file}
    for kind, make in makers.items():
        for side in ("bottom", "left", "right", "top"):
            path = os.path.join(folder, "layout_%s_cards_%s.json" % (kind, side))
            with open(path, "w", encoding="utf-8") as fh:
                json.dump(make(side, SIDES[side]), fh, indent=1)
                fh.write("\n")
    with open(os.path.join(pkg, "sizes-layout3d.json"), "w", encoding="utf-8") as fh:
        json.dump(manifest(), fh, indent=0)
        fh.write("\n")


if __name__ == "__main__":
    main()
