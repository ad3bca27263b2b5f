#!/usr/bin/env python3
"""Checks every #include of the tree against the layering table (tests/layering/layers.txt).

Usage: check_layers.py <source dir> [table]   (the table defaults to the tree's own)
Exit 0 when every include is allowed, 1 on a violation or a table that does not fit the tree
(a folder with sources and no row, a row whose folder or file holds no source), 2 on bad usage.
"""
import fnmatch
import os
import re
import sys
from collections import Counter

SOURCE_SUFFIXES = (".h", ".cpp", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\b(.*)$')
TARGET = re.compile(r'^\s*(["<])([^">]+)[">]')


def is_build_tree(rel, names):
    """Build trees, checkouts' metadata, downloaded packages and fuzz inputs hold no sources of ours."""
    base = os.path.basename(rel)
    return (base.startswith(".") or base == "node_modules" or rel == os.path.join("fuzz", "corpus")
            or (os.sep not in rel and (base == "build" or base.startswith("build-")))
            or "CMakeCache.txt" in names)


def find_sources(root):
    sources = []
    for path, dirs, names in os.walk(root):
        rel = os.path.relpath(path, root)
        if rel != "." and is_build_tree(rel, names):
            dirs[:] = []
            continue
        dirs.sort()
        sources += [os.path.normpath(os.path.join(rel, n)) for n in sorted(names) if n.endswith(SOURCE_SUFFIXES)]
    return sources


def read_table(path):
    """Rows as {key: [allowed entries]} in file order, and the lines that are not rows."""
    rows, bad = {}, []
    with open(path, encoding="utf-8") as table:
        for number, line in enumerate(table, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            key, colon, allowed = line.partition(":")
            key = key.strip()
            if not colon or not key or key in rows:
                bad.append(f"{path}:{number}: " + ("a second row for " + key if key in rows else "not a row: " + line))
                continue
            rows[key] = allowed.split()
    return rows, bad


def system_rule(rules, header):
    """The row for a <header>: an exact name beats a pattern, a longer pattern a shorter one."""
    if header in rules:
        return header
    matching = [p for p in rules if fnmatch.fnmatchcase(header, p)]
    return max(matching, key=len) if matching else None


def check(root, table_path):
    rows, problems = read_table(table_path)
    sources = find_sources(root)
    if not sources:
        return [f"no .h, .cpp or .inc file under {root}"], Counter(), Counter()
    files = set(sources)
    folders = sorted({os.path.dirname(f) for f in sources})

    folder_rows = {k: v for k, v in rows.items() if k[0] not in '"<' and not k.endswith(SOURCE_SUFFIXES)}
    file_rows = {k: v for k, v in rows.items() if k[0] not in '"<' and k.endswith(SOURCE_SUFFIXES)}
    generated = {k.strip('"'): v for k, v in rows.items() if k.startswith('"')}
    system = {k[1:-1]: v for k, v in rows.items() if k.startswith("<")}

    # The table fits the tree: every folder with sources has a row and every row names sources.
    problems += [f"{d or '.'}: holds sources but has no row in the table" for d in folders if d not in folder_rows]
    problems += [f"row {d}: that folder holds no source" for d in folder_rows if d not in folders]
    problems += [f"row {f}: no such source" for f in file_rows if f not in files]
    for key, allowed in rows.items():
        for entry in allowed:
            if not any(fnmatch.fnmatchcase(x, entry) for x in folders + sources):
                problems.append(f"row {key}: {entry} is no folder or file with sources")

    def allowed_by(entries, source):
        return any(fnmatch.fnmatchcase(os.path.dirname(source), e) or fnmatch.fnmatchcase(source, e)
                   for e in entries)

    def project_file(source, name):
        """The tree's file that #include names: beside the includer first, then from the root."""
        for candidate in (os.path.join(os.path.dirname(source), name), name):
            candidate = os.path.normpath(candidate)
            if candidate in files:
                return candidate
        return None

    per_folder, includes = Counter(), Counter()
    for source in sources:
        folder = os.path.dirname(source)
        per_folder[folder] += 1
        if folder not in folder_rows:
            continue  # already reported as missing; its includes cannot be judged
        mine = folder_rows[folder] + file_rows.get(source, [])
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                directive = INCLUDE.match(line)
                if not directive:
                    continue
                includes[folder] += 1
                where = f"{source}:{number}"
                target = TARGET.match(directive.group(1))
                if not target:
                    problems.append(f"{where}: cannot tell what {line.strip()} includes")
                    continue
                quote, name = target.groups()
                found = project_file(source, name) if quote == '"' else (name if name in files else None)
                if found:
                    other = os.path.dirname(found)
                    if other != folder and not allowed_by(mine, found):
                        problems.append(f"{where}: {folder} may not include {found}")
                elif quote == '"':
                    if name not in generated:
                        problems.append(f'{where}: "{name}" is no file of the tree and no generated header of the table')
                    elif not allowed_by(generated[name], source):
                        problems.append(f'{where}: {folder} may not include the generated "{name}"')
                else:
                    rule = system_rule(system, name)
                    if rule is not None and not allowed_by(system[rule], source):
                        problems.append(f"{where}: <{name}> is only for {' '.join(system[rule])}")
    return problems, per_folder, includes


def main(argv):
    if len(argv) not in (2, 3) or not os.path.isdir(argv[1]):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = argv[1]
    table = argv[2] if len(argv) == 3 else os.path.join(root, "tests", "layering", "layers.txt")
    if not os.path.isfile(table):
        print(f"check_layers: no table {table}", file=sys.stderr)
        return 2
    problems, per_folder, includes = check(root, table)
    for folder in sorted(per_folder):
        print(f"  {folder:22} {per_folder[folder]:3} files {includes[folder]:4} includes")
    print(f"checked {sum(includes.values())} includes in {sum(per_folder.values())} files of "
          f"{len(per_folder)} folders against {table}")
    for problem in problems:
        print(problem)
    print(f"{len(problems)} problems" if problems else "every include keeps to the table")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
