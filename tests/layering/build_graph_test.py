#!/usr/bin/env python3
"""The build graph as CMake itself reports it: a fresh configure of the tree into a temporary
directory, with a query for the File API's codemodel, and then one of two checks.

Usage: build_graph_test.py [--cmake PATH] [--cxx PATH] <source dir> folders
         every library's sources lie in the one folder of its CMakeLists.txt, and no folder holds
         the sources of two libraries (a program and its own library share one)
       build_graph_test.py [--cmake PATH] [--cxx PATH] <source dir> closure <program>...
         the programs link no window code: no zenovar_core, no backend, no SDL, X11 or ncurses
Each check first shows that it fails on a planted fault, then runs over the tree.
"""
import argparse
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

LIBRARY_TYPES = {"STATIC_LIBRARY", "SHARED_LIBRARY", "MODULE_LIBRARY", "OBJECT_LIBRARY", "INTERFACE_LIBRARY"}
WINDOW_TARGETS = {"zenovar_core", "platform_sdl", "platform_ncurses"}
WINDOW_LIBRARIES = re.compile(r"\blib(SDL2|X11|ncurses|tinfo)[^/ ]*$|^-l(SDL2|X11|n?curses|tinfo)")


def read_codemodel(build):
    """{name: target json} of the build's codemodel, or None when CMake wrote none."""
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    indexes = sorted(glob.glob(os.path.join(reply, "index-*.json")))
    if not indexes:
        return None
    with open(indexes[-1]) as index:
        entry = json.load(index)["reply"].get("codemodel-v2")
    if not entry:
        return None
    with open(os.path.join(reply, entry["jsonFile"])) as codemodel:
        configuration = json.load(codemodel)["configurations"][0]
    targets = {}
    for target in configuration["targets"]:
        with open(os.path.join(reply, target["jsonFile"])) as detail:
            targets[target["name"]] = json.load(detail)
    return targets


def folder_problems(targets):
    problems, owner = [], {}
    libraries = {n: t for n, t in targets.items() if t["type"] in LIBRARY_TYPES}
    for name, target in sorted(libraries.items()):
        home = target["paths"]["source"]
        folders = sorted({os.path.dirname(s["path"]) for s in target.get("sources", [])
                          if not s.get("isGenerated")})
        if folders and folders != [home]:
            problems.append(f"{name} (declared in {home}) has sources in {', '.join(folders)}")
        for folder in folders:
            if folder in owner:
                problems.append(f"{folder} holds sources of {owner[folder]} and {name}")
            owner.setdefault(folder, name)
    if not owner:
        problems.append("no library with sources in the build")
    return problems, owner


def closure(targets, name):
    """The targets a program links (CMake lists the whole closure) and the libraries on its link line."""
    target = targets[name]
    linked = {d["id"].split("::")[0] for d in target.get("dependencies", [])}
    fragments = [f["fragment"] for f in target.get("link", {}).get("commandFragments", [])]
    return linked, [f for f in fragments if WINDOW_LIBRARIES.search(f.strip())]


def closure_problems(targets, programs):
    problems = []
    for name in programs:
        if name not in targets:
            problems.append(f"no target {name} in the build")
            continue
        linked, window_libraries = closure(targets, name)
        if "zv_common" not in linked:
            problems.append(f"{name}: its link closure was not read (no zv_common in {sorted(linked)})")
        for hit in sorted(linked & WINDOW_TARGETS) + window_libraries:
            problems.append(f"{name} links {hit}")
    return problems


def report(title, problems):
    print(f"{title}: " + ("; ".join(problems) if problems else "none"))


def planted(kind, source, sources, dependencies=(), fragments=()):
    return {"type": kind, "paths": {"source": source}, "sources": [{"path": p} for p in sources],
            "dependencies": [{"id": d + "::@1"} for d in dependencies],
            "link": {"commandFragments": [{"fragment": f} for f in fragments]}}


def check_folders(targets):
    fault = {"lib_a": planted("STATIC_LIBRARY", "a", ["a/One.cpp", "b/Two.cpp"]),
             "lib_b": planted("STATIC_LIBRARY", "b", ["b/Three.cpp"]),
             "prog_b": planted("EXECUTABLE", "b", ["b/main.cpp"])}
    caught, _ = folder_problems(fault)
    report("planted: a library over two folders, two libraries in one", caught)
    if len(caught) != 2:
        print("FAILED: the check missed a planted fault")
        return 1
    problems, owner = folder_problems(targets)
    for folder, name in sorted(owner.items()):
        print(f"  {folder:22} {name}")
    report(f"{len(owner)} folders of library sources, problems", problems)
    return 1 if problems else 0


def check_closure(targets, programs):
    fault = {"window": planted("EXECUTABLE", "w", ["w/main.cpp"], ["zv_common", "zenovar_core"],
                               ["libzenovar_core.a", "/usr/lib/x86_64-linux-gnu/libSDL2.so", "-lncursesw"])}
    caught = closure_problems(fault, ["window"])
    report("planted: a program over the window's library, SDL and ncurses", caught)
    if len(caught) != 3:
        print("FAILED: the check missed a planted fault")
        return 1
    problems = closure_problems(targets, programs)
    for name in programs:
        if name in targets:
            print(f"  {name} links {' '.join(sorted(closure(targets, name)[0]))}")
    report("window code in " + " ".join(programs), problems)
    return 1 if problems else 0


def configure(cmake, cxx, source, build):
    """Configures the tree into build with the codemodel asked for; the reply is read at once."""
    query = os.path.join(build, ".cmake", "api", "v1", "query")
    os.makedirs(query)
    open(os.path.join(query, "codemodel-v2"), "w").close()
    command = [cmake, "-S", source, "-B", build, "-DCMAKE_BUILD_TYPE=Release"]
    result = subprocess.run(command + ([f"-DCMAKE_CXX_COMPILER={cxx}"] if cxx else []),
                            capture_output=True, text=True)
    if result.returncode != 0:
        print(f"the configure failed:\n{result.stdout}{result.stderr}")
        return None
    return read_codemodel(build)


def main():
    parser = argparse.ArgumentParser(usage=__doc__)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--cxx")
    parser.add_argument("source")
    parser.add_argument("check", choices=["folders", "closure"])
    parser.add_argument("programs", nargs="*")
    args = parser.parse_args()
    if (args.check == "closure") != bool(args.programs):
        parser.error("closure names the programs, folders none")
    with tempfile.TemporaryDirectory() as build:
        targets = configure(args.cmake, args.cxx, args.source, build)
        if not targets:
            print("no codemodel from the File API")
            return 1
        return check_folders(targets) if args.check == "folders" else check_closure(targets, args.programs)


if __name__ == "__main__":
    sys.exit(main())
