"""Reads the recipe files of assets/art; docs/art.md describes their form."""
import re
import shlex
from dataclasses import dataclass


class RecipeError(Exception):
    pass


@dataclass
class Recipe:
    where: str
    group: str  # "atlas", "pictures" or "sounds"
    target: str  # the atlas's name, or the folder
    name: str
    options: dict  # those of the heading
    layers: list  # of (kind, arguments, options)


def value_of(text):
    return float(text) if re.fullmatch(r"-?\d*\.?\d+", text) else text


def split_words(words):
    """Separates plain words from key=value options."""
    pairs = [word.split("=", 1) for word in words if "=" in word]
    return [word for word in words if "=" not in word], {key: value_of(value) for key, value in pairs}


def read_layers(words):
    layers = [[]]
    for word in words:
        if word == "+":
            layers.append([])
        else:
            layers[-1].append(word)
    return [(layer[0], *split_words(layer[1:])) for layer in layers]


def expand(words):
    """One line for each entry of a {a,b} or {1..3} in the name; $ stands for the entry."""
    match = re.search(r"\{(.*)\}", words[0])
    if not match:
        return [words]
    first, dots, last = match[1].partition("..")
    entries = [str(n).zfill(len(first)) for n in range(int(first), int(last) + 1)] if dots else match[1].split(",")
    return [[word.replace(match[0], entry).replace("$", entry) for word in words] for entry in entries]


def read_file(file):
    headings, after_heading = [], False
    for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
        line, where = line.strip(), f"{file}:{number}"
        if not line or line.startswith("#"):
            continue
        if line.startswith("["):
            headings = (headings if after_heading else []) + [split_words(shlex.split(line.strip("[]")))]
        elif not headings or len(line.split()) < 2:
            raise RecipeError(f"{where}: a recipe needs a heading above it, a name and a kind")
        else:
            for name, *rest in expand(shlex.split(line)):
                for (group, target), options in headings:
                    full_name = options.get("name", "*").replace("*", name)
                    yield Recipe(where, group, target, full_name, options, read_layers(rest))
        after_heading = line.startswith("[")


def read_all(folder):
    recipes = {}
    for file in sorted(folder.rglob("*.art")):
        for recipe in read_file(file):
            first = recipes.setdefault((recipe.group, recipe.target, recipe.name), recipe)
            if first is not recipe:
                raise RecipeError(f"{recipe.where}: {recipe.name} is already made at {first.where}")
    return list(recipes.values())
