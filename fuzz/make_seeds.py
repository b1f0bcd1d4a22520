#!/usr/bin/env python3
"""Writes the harnesses' seed corpora under fuzz/corpus/ from the bundled scenarios and resource files."""
import glob
import hashlib
import json
import os
import shutil

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "fuzz", "corpus")
SCREEN = (1334, 750)
USER_EVENTS = ["enter", "status", "data", "score", "left"]


def write(harness, text):
    folder = os.path.join(OUT, harness)
    os.makedirs(folder, exist_ok=True)
    data = text.encode("utf-8") if isinstance(text, str) else text
    name = hashlib.sha1(data).hexdigest()[:16]
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def point(x, y):
    # The harness maps 0..1800 over the screen with a margin of 1/18 on each side.
    return [round((x + SCREEN[0] / 18) * 1800 / SCREEN[0]), round((y + SCREEN[1] / 18) * 1800 / SCREEN[1])]


def steps_of(line, last_at):
    at = line.get("at", last_at)
    out = []
    if at > last_at:
        out.append(["wait", round((at - last_at) * 1000), 0])
    if "msg" in line:
        out.append(["msg", line["msg"], 0, line.get("raw", line.get("body"))])
    elif "push" in line:
        out.append(["push", 1 if line["push"] == 1009 else 0, 0, line.get("body")])
    elif "system" in line:
        out.append(["system", line["system"].get("kind", 0), 0, line["system"].get("text", "")])
    elif "http" in line:
        reply = line["http"].get("reply", ["1", 0, {}])
        result = {"1": 0, "0": 1, "": 2}.get(str(reply[0]), 0)
        out.append(["http", reply[1] if len(reply) > 1 else 0, result, reply[2] if len(reply) > 2 else {}])
    elif isinstance(line.get("tap"), list):
        out.append(["tap", *point(*line["tap"])])
    elif isinstance(line.get("drag"), dict) and isinstance(line["drag"].get("from"), list):
        out.append(["drag", *point(*line["drag"]["from"]), point(*line["drag"]["to"])])
    elif "key" in line:
        out.append(["key", 0 if line["key"] == "back" else 1, 0])
    else:
        for i, ev in enumerate(USER_EVENTS):
            if ev in line:
                body = line[ev].get("user")
                out.append(["user", line[ev].get("chair", 0), i] + ([body] if body is not None else []))
    return out, at


def line_form(program):
    letters = dict(msg="m", scene="s", push="p", lobby="l", user="u", system="y", http="h", tap="t", drag="d",
                   wait="w", key="k", tip="i", absent="a")
    lines = [str(program["state"])]
    for s in program["steps"]:
        text = ""
        if len(s) > 3:
            body = s[3]
            text = " " + (body if isinstance(body, str) else json.dumps(body, ensure_ascii=False))
        lines.append("%s%d,%d%s" % (letters[s[0]], s[1], s[2] if len(s) > 2 else 0, text))
    return "\n".join(lines) + "\n"


def room_seeds():
    for path in sorted(glob.glob(os.path.join(ROOT, "scenarios", "*.jsonl"))):
        lines = [json.loads(l) for l in open(path, encoding="utf-8") if l.strip()]
        if not lines or lines[0].get("package") != "225":
            continue
        steps, at = [], 0
        for line in lines[1:]:
            got, at = steps_of(line, at)
            steps += got
        for start in range(0, len(steps), 10):
            chunk = steps[start:start + 10]
            for state in (0, 1, 2):
                program = {"state": state, "steps": chunk}
                write("room", json.dumps(program, ensure_ascii=False))
                write("room_raw", line_form(program))
        for s in steps:
            if len(s) > 3 and s[0] in ("msg", "user", "http", "push", "system"):
                body = s[3]
                write("decoders", body if isinstance(body, str) else json.dumps(body, ensure_ascii=False))


def activity_seeds():
    for path in sorted(glob.glob(os.path.join(ROOT, "scenarios", "*.jsonl"))):
        lines = [json.loads(l) for l in open(path, encoding="utf-8") if l.strip()]
        if not lines or lines[0].get("package") != "3002":
            continue
        head = lines[0]
        runs, at = [], 0
        for line in lines[1:]:
            if "rule" in line:
                r = line["rule"]
                now = line.get("at", at)
                runs.append([r.get("propid", 0), r.get("type", 0), r.get("int3", 0), r.get("int4", 0), now - at])
                at = now
        host = head.get("host", {})
        seed = {"self": head.get("self", {}), "user_props": host.get("user_props", []),
                "sys_props": host.get("sys_props", []), "clock": 1798718400, "zone": 28800, "runs": runs}
        write("activity", json.dumps(seed, ensure_ascii=False))
        for i in range(4):
            write("activity", json.dumps(dict(seed, runs=[[i, 0, 0, 4242, 0], [i, 1, 2, 3, 86400]]),
                                         ensure_ascii=False))


def reader_seeds():
    pkg = os.path.join(ROOT, "packages", "225")
    for f in sorted(glob.glob(os.path.join(pkg, "sizes-*.json")))[:3]:
        write("readers", "m" + open(f, encoding="utf-8").read())
    for f in sorted(glob.glob(os.path.join(pkg, "layout3d", "layout_4_14", "*.json")))[:6]:
        write("readers", "l" + open(f, encoding="utf-8").read())
    for f in sorted(glob.glob(os.path.join(pkg, "gift", "*", "config.json")))[:3]:
        write("readers", "g" + open(f, encoding="utf-8").read())
    for f in sorted(glob.glob(os.path.join(pkg, "**", "*.json"), recursive=True)):
        if "animation" in f:
            write("readers", "a" + open(f, encoding="utf-8").read())
            break
    write("readers", "s" + """<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>frames</key><dict><key>a.png</key><dict>
<key>frame</key><string>{{2,2},{40,60}}</string><key>offset</key><string>{0,0}</string>
<key>rotated</key><false/><key>sourceSize</key><string>{40,60}</string></dict>
<key>b.png</key><dict><key>textureRect</key><string>{{44,2},{20,30}}</string><key>textureRotated</key><true/>
</dict></dict><key>metadata</key><dict><key>format</key><integer>3</integer>
<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>
""")
    write("readers", "f" + 'info face="digits" size=32\ncommon lineHeight=36 base=30 scaleW=256 scaleH=64\n'
                           'page id=0 file="digits.png"\nchars count=1\nchar id=48 x=0 y=0 width=20 height=32\n')


if __name__ == "__main__":
    shutil.rmtree(OUT, ignore_errors=True)
    room_seeds()
    activity_seeds()
    reader_seeds()
    for h in sorted(os.listdir(OUT)):
        print(h, len(os.listdir(os.path.join(OUT, h))))
