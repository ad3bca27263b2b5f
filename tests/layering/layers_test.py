#!/usr/bin/env python3
"""The layering check fails where it must: over small planted trees, each one fault away from
a tree that passes, and then passes over the real tree.

Usage: layers_test.py <source dir>
"""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")

# A tree that keeps to its table: a core over common, a screen backend only app's main.cpp opens.
TABLE = """
common:
core:          common
screen:        common
app:           common core
app/main.cpp:  screen
"Version.h":   app
<SDL*>:        screen
"""
TREE = {
    "common/Text.h": "#include <string>\n",
    "common/Text.cpp": '#include "common/Text.h"\n',
    "core/Layout.h": '#include "common/Text.h"\n',
    "core/Layout.cpp": '#include "Layout.h"\n',
    "screen/Window.cpp": '#include <SDL2/SDL.h>\n#include "common/Text.h"\n',
    "screen/Window.h": "",
    "app/main.cpp": '#include "screen/Window.h"\n#include "core/Layout.h"\n',
    "app/Menu.cpp": '#include "Version.h"\n#include "core/Layout.h"\n',
}

# Each case: what it plants (lines added to files, rows added to the table) and the complaint.
CASES = [
    ("a forbidden include", {"core/Layout.cpp": '#include "screen/Window.h"\n'}, "",
     "core/Layout.cpp:2: core may not include screen/Window.h"),
    ("a forbidden include by a relative path", {"core/Layout.h": '#include "../screen/Window.h"\n'}, "",
     "core/Layout.h:2: core may not include screen/Window.h"),
    ("main.cpp's backend in another file of its folder", {"app/Menu.cpp": '#include "screen/Window.h"\n'}, "",
     "app/Menu.cpp:3: app may not include screen/Window.h"),
    ("a screen library's header in the core", {"core/Layout.cpp": "#include <SDL2/SDL.h>\n"}, "",
     "core/Layout.cpp:2: <SDL2/SDL.h> is only for screen"),
    ("the generated header where it is not allowed", {"core/Layout.cpp": '#include "Version.h"\n'}, "",
     'core/Layout.cpp:2: core may not include the generated "Version.h"'),
    ("an include of no file", {"core/Layout.cpp": '#include "common/Gone.h"\n'}, "",
     '"common/Gone.h" is no file of the tree'),
    ("a folder missing from the table", {"extra/Tool.cpp": '#include "common/Text.h"\n'}, "",
     "extra: holds sources but has no row in the table"),
    ("a row whose folder holds no source", {}, "old: common\n",
     "row old: that folder holds no source"),
    ("a row for a file that is not there", {}, "core/main.cpp: screen\n",
     "row core/main.cpp: no such source"),
    ("a row allowing a folder that is not there", {"tools/Gen.cpp": ""}, "tools: commn\n",
     "row tools: commn is no folder or file with sources"),
]


def plant(root, extra_files, extra_rows, with_files=True):
    for path, text in (TREE.items() if with_files else []):
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as out:
            out.write(text)
    for path, text in extra_files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "a") as out:
            out.write(text)
    table = os.path.join(root, "layers.txt")
    with open(table, "w") as out:
        out.write(TABLE + extra_rows)
    return table


def run(root, table=None):
    result = subprocess.run([sys.executable, CHECK, root] + ([table] if table else []),
                            capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def main(source_dir):
    failures = []

    def expect(name, tree, table, status, text):
        code, output = run(tree, table)
        if code != status or (text and text not in output):
            failures.append(f"{name}: expected exit {status} and {text!r}, got exit {code}:\n{output}")
        else:
            print(f"ok: {name} (exit {code})")

    with tempfile.TemporaryDirectory() as base:
        expect("the planted tree as it should be", base, plant(base, {}, ""), 0,
               "every include keeps to the table")
    with tempfile.TemporaryDirectory() as base:
        build_trees = {"build/generated/Gen.h": '#include "screen/Window.h"\n',
                       "out/CMakeCache.txt": "", "out/Gen.cpp": '#include "screen/Window.h"\n'}
        expect("build trees in the tree are not sources", base, plant(base, build_trees, ""), 0,
               "every include keeps to the table")
    for name, files, rows, complaint in CASES:
        with tempfile.TemporaryDirectory() as tree:
            expect(name, tree, plant(tree, files, rows), 1, complaint)
    with tempfile.TemporaryDirectory() as empty:
        expect("an empty tree", empty, plant(empty, {}, "", with_files=False), 1,
               "no .h, .cpp or .inc file")

    code, output = run(source_dir)
    print(output, end="")
    if code != 0:
        failures.append(f"the real tree breaks its table (exit {code})")
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
