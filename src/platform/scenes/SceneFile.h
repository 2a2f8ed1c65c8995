#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Scene;
class SceneObject;
class World;

// Scene files (assets/scenes/*.json), read by the strict JSON reader. A file is
//
//     {"colors": {"Accent": [0.85, 0.25, 0.15, 1]},
//      "objects": [{"name": "Title", "active": true,
//                   "position": [0, 1, 0], "rotation": [0, 180, 0], "scale": [1, 1, 1],
//                   "layout": {"anchor": "top", "pivot": [0.5, 0.5], "position": [0, -220],
//                              "size": [700, 80]},
//                   "components": [{"type": "TextLabel", "text": "VICTORY", "color": "Accent"}],
//                   "children": [...]},
//                  {"name": "Body", "include": "scenes/fighter_body.json",
//                   "colors": {"skin": [0.9, 0.7, 0.5, 1]}}]}
//
// - colors: named colours that colour fields may give by name; an include's own colours come
//   from the included file, and those given beside the include override them;
// - an object's rotation is in Euler degrees; layout is its layout rectangle: anchor is a name
//   (center, top, bottom, left, right, top-left, top-right, bottom-left, bottom-right, stretch)
//   or [x, y], or anchorMin and anchorMax apart; pivot, position and size follow;
// - components carry their type's name and their fields by name (see FieldJson.h), and
//   "enabled": false for one that starts disabled;
// - include puts the objects of another file below the object, before its own children; paths
//   in the included file start from that object. A file may not include itself, however far
//   down (the error names the files of the cycle), and includes nest at most 32 files deep.
// A scene file's objects are the roots of the scene; a template file has exactly one object, the
// template's root. Handles are paths from the roots, or from the template's root ("." for it).
//
// Every error names the file, the object by its path of names in the file, and the field, a
// component's fields under its type ("scenes/x.json: Panel/Title: TextLabel.fontSize: expected a
// number, found a string"); unknown fields, wrong types, unknown names of enumerations and
// references that name no object are errors. Reading goes on after an error, so that one pass
// reports them all.

// Reads scene-file text (named `fileName` in errors) into the scene being built: its objects
// become roots, or children of `under` when given (a template, to check a file without running
// it). Nothing else is read: the text is all the input.
std::vector<std::string> ReadSceneText(World& world, std::string_view text,
                                       std::string_view fileName, SceneObject* under = nullptr);
// The same for a template file, into `root`.
std::vector<std::string> ReadTemplateText(World& world, SceneObject& root, std::string_view text,
                                          std::string_view fileName);

// The file each object of a scene was read from: the scene file's, or an included file's.
using ObjectFiles = std::map<const SceneObject*, std::string>;

// The scene file at `assetPath` ("scenes/main.json") into the scene being built; with
// `objectFiles`, what file each object came from.
std::vector<std::string> LoadSceneFile(World& world, std::string_view assetPath,
                                       SceneObject* under = nullptr,
                                       ObjectFiles* objectFiles = nullptr);
// The errors of the scene file at `assetPath`, read into a scratch world under an inactive
// template so that nothing of it wakes or runs: a start-up check before the real load. A file
// read cleanly is checked further: every component of it and of the templates it names runs its
// type's start-up checks (CheckComponents; the names it passes to its animator, for one).
std::vector<std::string> CheckSceneFile(std::string_view assetPath);
// The template of the file at `assetPath`, read once per world and kept under that path; null
// when the file cannot be read at all.
SceneObject* LoadTemplateFile(World& world, std::string_view assetPath,
                              std::vector<std::string>& errors);

// A scene's roots, or one template, as scene-file text. With `skipDefaults`, fields a new
// component has anyway are left out (for files); without, every field is there (for a dump).
std::string WriteSceneText(World& world, const Scene& scene, bool skipDefaults);
std::string WriteTemplateText(World& world, const SceneObject& root, bool skipDefaults);
// The children of `parent` as the objects of a scene file, paths starting below it: a scene read
// with ReadSceneText under a holder.
std::string WriteChildrenText(World& world, const SceneObject& parent, bool skipDefaults);

}  // namespace Engine
