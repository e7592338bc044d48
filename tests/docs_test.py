#!/usr/bin/env python3
"""The documents tell the truth about the tree: every relative link of the
Markdown documents (README.md, docs/, bench/web/README.md) leads to a file or
folder that exists, and to a heading that exists where it names one; every
path they name in backticks under one of the tree's own folders exists; and
every ./scripts/… command they show exists and can be run; and no generated
file (Python's __pycache__) is committed.

    docs_test.py SOURCE_FOLDER
"""
import os
import re
import sys
import unittest

ROOT = os.path.abspath(sys.argv[1]) if __name__ == "__main__" else os.getcwd()
DOCUMENTS = ["README.md", "bench/web/README.md"]
# The tree's own top-level folders and files: a path in backticks that
# starts with one of them names something of the tree.
TOP = {"src", "tests", "scripts", "resources", "docs", "debian", "bench", "fuzz", "man", "cmake", ".ci",
       "README.md", "CMakeLists.txt", "CMakePresets.json", ".clang-format", ".gitignore"}
LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")
CODE = re.compile(r"`([^`\n]+)`")
COMMAND = re.compile(r"(?<![\w/.])\./scripts/[\w./-]+")


def documents():
    found = list(DOCUMENTS)
    for folder, _, files in os.walk(os.path.join(ROOT, "docs")):
        found += [os.path.relpath(os.path.join(folder, f), ROOT) for f in files if f.endswith(".md")]
    return sorted(set(found))


def slug(heading):
    """A heading's anchor as GitHub makes it."""
    text = heading.strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    with open(path, encoding="utf-8") as file:
        return {slug(line.lstrip("#")) for line in file if line.startswith("#")}


def without_code_blocks(text):
    return re.sub(r"```.*?```", "", text, flags=re.S)


class TheDocuments(unittest.TestCase):
    def test_every_link_leads_somewhere(self):
        for document in documents():
            text = without_code_blocks(open(os.path.join(ROOT, document), encoding="utf-8").read())
            for target in LINK.findall(text):
                if re.match(r"^[a-z]+:", target):
                    continue  # an address outside the tree
                path, _, anchor = target.partition("#")
                full = os.path.normpath(os.path.join(ROOT, os.path.dirname(document), path)) if path else \
                    os.path.join(ROOT, document)
                with self.subTest(document=document, link=target):
                    self.assertTrue(os.path.exists(full), "%s links to %s, which is not in the tree" % (document, target))
                    if anchor and full.endswith(".md"):
                        self.assertIn(anchor, anchors(full), "%s links to a heading %s does not have" % (document, target))

    def test_every_path_named_exists(self):
        for document in documents():
            text = open(os.path.join(ROOT, document), encoding="utf-8").read()
            for code in CODE.findall(text):
                for word in code.split():
                    word = word.rstrip(",.;:)").lstrip("(")
                    if not re.fullmatch(r"\.?/?[\w.\-/]+", word) or word.startswith("./scripts/"):
                        continue
                    word = word[2:] if word.startswith("./") else word
                    if word.split("/")[0] not in TOP or ("/" not in word and word not in TOP):
                        continue
                    with self.subTest(document=document, path=word):
                        self.assertTrue(os.path.exists(os.path.join(ROOT, word)),
                                        "%s names %s, which is not in the tree" % (document, word))

    def test_every_command_shown_exists(self):
        for document in documents():
            text = open(os.path.join(ROOT, document), encoding="utf-8").read()
            for command in COMMAND.findall(text):
                command = command.rstrip(".,;:")
                with self.subTest(document=document, command=command):
                    path = os.path.join(ROOT, command[2:])
                    self.assertTrue(os.path.isfile(path) and os.access(path, os.X_OK),
                                    "%s shows %s, which is not a command of the tree" % (document, command))

    def test_no_generated_file_is_committed(self):
        import subprocess
        listed = subprocess.run(["git", "-C", ROOT, "ls-files"], capture_output=True, text=True, check=True).stdout
        generated = [path for path in listed.split("\n") if "__pycache__/" in path or path.endswith(".pyc")]
        self.assertEqual(generated, [])


if __name__ == "__main__":
    sys.argv[1:] = sys.argv[2:]
    unittest.main(verbosity=2)
