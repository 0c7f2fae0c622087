"""The emblems: an npm package, fetched once into the cache and checked against its digest."""
import base64
import difflib
import hashlib
import json
import subprocess
import tarfile
import tempfile
from pathlib import Path

from recipes import RecipeError

PACKAGE = "@iconify-json/game-icons@1.2.4"
SHA512 = "/HDDZxowXgDJcOEwPspUCq5RuDdl25OyZKdtxqqiPJQNTrWIym7r4StLzIVs77DyNzOWWhH5wDqwYR3WHeDfkg=="
SIZE = 512


def fetch(file):
    print(f"Fetching {PACKAGE} with npm")
    with tempfile.TemporaryDirectory(dir=file.parent) as folder:
        subprocess.run(["npm", "pack", "--loglevel=error", PACKAGE], cwd=folder, check=True, stdout=subprocess.DEVNULL)
        archive = next(Path(folder).glob("*.tgz"))
        if hashlib.sha512(archive.read_bytes()).digest() != base64.b64decode(SHA512):
            raise RecipeError(f"{PACKAGE} does not have the expected digest")
        with tarfile.open(archive) as package:
            unpacked = Path(folder, file.name)
            unpacked.write_bytes(package.extractfile("package/icons.json").read())
        unpacked.replace(file)


class Emblems:
    def __init__(self, cache):
        file = cache / f"emblems-{PACKAGE.rpartition('@')[2]}.json"
        if not file.exists():
            fetch(file)
        self.icons = json.loads(file.read_text(encoding="utf-8"))["icons"]

    def body(self, name):
        """The emblem's paths, which take the fill of the group around them."""
        if name not in self.icons:
            near = ", ".join(difflib.get_close_matches(name, self.icons, 5))
            raise RecipeError(f"no emblem is called {name}; near it are: {near}")
        return self.icons[name]["body"].replace(' fill="currentColor"', "")
