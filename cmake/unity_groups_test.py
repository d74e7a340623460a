#!/usr/bin/env python3
"""unity_groups.py on pairs of small sources: which two may share a unit and which may not."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "unity_groups.py")

# (name, first source, second source, whether they may share a unit)
CASES = [
    ("the same constant in both anonymous namespaces",
     "namespace {\nconstexpr int kCardSize = 3;\n}\n", "namespace {\nconstexpr int kCardSize = 4;\n}\n", False),
    ("the same helper function in both",
     "namespace {\nint Art(int a) { return a; }\n}\n", "namespace {\nint Art(int b) { return b; }\n}\n", False),
    ("the same struct name, each in a named namespace",
     "namespace t {\nstruct Case { int a; };\n}\n", "namespace t {\nstruct Case : Base { int b; };\n}\n", False),
    ("a static function and a call of the same name",
     "static void Tick() {}\n", "void Run() { Tick(); }\n", False),
    ("an unscoped enumerator and a use of it",
     "namespace {\nenum Kind { Red, Green };\n}\n", "int Paint() { return Green; }\n", False),
    ("a macro and a use of it",
     "#define LIMIT 3\n", "int f() { return LIMIT; }\n", False),
    ("a helper named like a header's type the other uses",
     "namespace eng {\nnamespace {\nint Picture(int w) { return w; }\n}\n}\n",
     '#include "picture.h"\nvoid g() {}\n', False),
    ("the same alias to the same type",
     "namespace {\nusing Ui = eng::UiBuilder;\n}\n", "namespace {\nusing Ui = eng::UiBuilder;\n}\n", True),
    ("different helpers, members of the same name called",
     "namespace {\nint Art(int a) { return a; }\n}\n", "void h(W& w) { w.Art(); w->Art(); W::Art(); }\n", True),
    ("gtest printers of each file's own case type",
     "namespace {\nstruct ACase {};\nvoid PrintTo(const ACase& c, std::ostream* os) {}\n}\n",
     "namespace {\nstruct BCase {};\nvoid PrintTo(const BCase& c, std::ostream* os) {}\n}\n", True),
    ("fixtures deriving from the same base",
     "namespace {\nclass A : public UiTest {};\n}\n", "namespace {\nclass B : public UiTest, public W<int> {};\n}\n", True),
    ("template parameters of the same name",
     "namespace {\ntemplate <typename T, int N>\nT First(T t) { return t; }\n}\n",
     "namespace {\ntemplate <typename T, int N>\nT Last(T t) { return t; }\n}\n", True),
    ("functions of a named namespace, defined once each",
     "namespace eng {\nvoid Draw(int x) {}\nint Menu::Show() { return kCount; }\n}\n",
     "namespace eng {\nvoid Draw(float x);\nint Menu::Hide() { return kCount; }\n}\n", True),
    ("names only in comments and strings",
     '// namespace { int kX = 1; }\nconst char* kHelp = "namespace { int kY; }";\n/* kZ */\n',
     'int f() { return kX + kY + kZ; }\nconst char* kText = R"(kHelp)";\n', True),
]


def units(first, second, header=None):
    with tempfile.TemporaryDirectory() as folder:
        paths = []
        for name, text in (("a.cpp", first), ("b.cpp", second), ("picture.h", header)):
            if text is None:
                continue
            path = os.path.join(folder, name)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
            paths.append(path)
        listing = os.path.join(folder, "list.txt")
        out = os.path.join(folder, "units.txt")
        with open(listing, "w", encoding="utf-8") as f:
            f.write(f"src_x\t{paths[0]}\nsrc_x\t{paths[1]}\n")
        subprocess.run([sys.executable, SCRIPT, listing, out], check=True)
        with open(out, encoding="utf-8") as f:
            return [line.rstrip("\n").split("\t")[1] for line in f]


class UnityGroupsTest(unittest.TestCase):
    def test_pairs(self):
        for name, first, second, together in CASES:
            with self.subTest(name):
                header = "namespace eng {\nclass Picture;\nPicture* Get();\n}\n" if "picture.h" in second else None
                got = units(first, second, header)
                self.assertEqual(got[0], "src_x")
                self.assertEqual(got[1], "src_x" if together else "src_x_2")

    def test_a_third_file_joins_the_first_unit_it_fits(self):
        # a and b clash; c clashes with neither, so it goes with a, and a's folder keeps two units.
        with tempfile.TemporaryDirectory() as folder:
            texts = {"a.cpp": "namespace {\nint kOne = 1;\n}\n", "b.cpp": "namespace {\nint kOne = 2;\n}\n",
                     "c.cpp": "namespace {\nint kTwo = 2;\n}\n", "d.cpp": "static int kOne = 3;\n"}
            listing = os.path.join(folder, "list.txt")
            with open(listing, "w", encoding="utf-8") as f:
                for name, text in texts.items():
                    with open(os.path.join(folder, name), "w", encoding="utf-8") as source:
                        source.write(text)
                    f.write(f"src_y\t{os.path.join(folder, name)}\n")
            out = os.path.join(folder, "units.txt")
            subprocess.run([sys.executable, SCRIPT, listing, out], check=True)
            with open(out, encoding="utf-8") as f:
                got = {os.path.basename(line.split("\t")[0]): line.rstrip("\n").split("\t")[1] for line in f}
            self.assertEqual(got, {"a.cpp": "src_y", "b.cpp": "src_y_2", "c.cpp": "src_y", "d.cpp": "src_y_3"})


if __name__ == "__main__":
    unittest.main()
