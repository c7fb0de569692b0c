"""Writes scene JSON that reads well in review: short things on one line,
objects and long lists broken up and indented."""
import json

WIDTH = 120


def _inline(v):
    return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))


def dumps(v, indent=0):
    flat = _inline(v)
    if len(flat) + indent <= WIDTH or not isinstance(v, (dict, list)) or not v:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, list):
        if all(not isinstance(x, (dict, list)) for x in v):
            # Long lists of scalars: fill lines rather than one item a line.
            lines, cur = [], ""
            for x in v:
                item = _inline(x)
                if cur and len(pad) + len(cur) + len(item) + 2 > WIDTH:
                    lines.append(cur.rstrip(", "))
                    cur = ""
                cur += item + ", "
            lines.append(cur.rstrip(", "))
            return "[\n" + ",\n".join(pad + l for l in lines) + "\n" + " " * indent + "]"
        return "[\n" + ",\n".join(pad + dumps(x, indent + 2) for x in v) + "\n" + " " * indent + "]"
    # Objects: the simple keys on the first line, nested ones below.
    simple = {k: x for k, x in v.items() if not isinstance(x, (dict, list)) or len(_inline(x)) < 40}
    nested = [k for k in v if k not in simple]
    head = ", ".join(f"{_inline(k)}: {_inline(x)}" for k, x in simple.items())
    if not nested and len(head) + indent + 4 <= WIDTH:
        return "{ " + head + " }"
    parts = []
    if head:
        # Wrap the simple keys too when they make a long line.
        line = ""
        for k, x in simple.items():
            item = f"{_inline(k)}: {_inline(x)}"
            if line and len(pad) + len(line) + len(item) + 2 > WIDTH:
                parts.append(line.rstrip(", "))
                line = ""
            line += item + ", "
        if line:
            parts.append(line.rstrip(", "))
    for k in nested:
        parts.append(f"{_inline(k)}: {dumps(v[k], indent + 2)}")
    return "{\n" + ",\n".join(pad + p for p in parts) + "\n" + " " * indent + "}"


def write(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(doc) + "\n")
