"""scripts/check-layers on small planted trees: each case adds files to a tree that otherwise
passes, and the check must fail or pass as the table says."""
import pathlib
import subprocess
import sys
import tempfile

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

# What every tree holds: a scene class and a model class, each defined on its own floor.
BASE = {
    "src/scene/SceneRuntime.h": "namespace saver {\nclass CSceneRuntime {\n public:\n  virtual ~CSceneRuntime();\n};\n}\n",
    "src/model/SceneItem.h": "namespace saver {\nclass CSceneItem {\n  int index_ = 0;\n};\n}\n",
}

# (what, files added, passes)
CASES = [
    ("a class of a higher floor declared ahead",
     {"src/model/Item.h": "namespace saver {\nclass CSceneRuntime;\n}\n"}, False),
    ("a struct of a higher floor declared ahead",
     {"src/scene/Turn.h": "namespace saver {\nstruct Turn { int step; };\n}\n",
      "src/model/Uses.h": "namespace saver {\nstruct Turn;\n}\n"}, False),
    ("an enum class of a higher floor declared ahead",
     {"src/scene/Kind.h": "namespace saver {\nenum class Kind : int { kA, kB };\n}\n",
      "src/model/Uses.h": "namespace saver {\nenum class Kind : int;\n}\n"}, False),
    ("a class of a higher floor declared ahead inside a nested namespace",
     {"src/scene/win/Thread.h": "namespace saver::win {\nclass CThread {\n public:\n  void Run();\n};\n}\n",
      "src/model/Uses.h": "namespace saver {\nnamespace win {\nclass CThread;\n}\n}\n"}, False),
    ("an include of a higher floor",
     {"src/model/Uses.h": '#include "scene/SceneRuntime.h"\n'}, False),
    ("a class of its own floor declared ahead on that floor",
     {"src/model/Uses.h": "namespace saver {\nclass CSceneItem;\n}\n"}, True),
    ("a class of a lower floor declared ahead on a higher one",
     {"src/scene/Uses.h": "namespace saver {\nclass CSceneItem;\n}\n"}, True),
    ("a higher class of the same name in another namespace",
     {"src/scene/Other.h": "namespace saver::other {\nclass CSceneItem {\n};\n}\n",
      "src/model/Uses.h": "namespace saver {\nclass CSceneItem;\n}\n"}, True),
    ("a friend and a template parameter named like a higher class",
     {"src/model/Uses.h": "namespace saver {\ntemplate <class CSceneRuntime> class CBox {\n  friend class CSceneRuntime;\n};\n}\n"},
     True),
]


def check(files):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "tools").mkdir()
        (root / "bench").mkdir()
        for name, text in {**BASE, **files}.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text, encoding="utf-8")
        run = subprocess.run([sys.executable, str(SCRIPT), str(root)], capture_output=True, text=True)
        return run.returncode == 0, run.stdout


def main():
    wrong = []
    for what, files, passes in CASES:
        passed, output = check(files)
        print(("pass" if passed else "fail") + ": " + what)
        if passed != passes:
            wrong.append("%s: expected to %s, got:\n%s" % (what, "pass" if passes else "fail", output))
    for text in wrong:
        print(text)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
