/*
 * Turns the text of one level file into a LevelContext, or into a single line saying why it was
 * refused. The text passes a size check and a bracket count before the JSON parser sees it; the
 * parsed tree is then read field by field into LevelContext::Settings, and the finished level is
 * checked for a goal the run can reach. Helpers report a problem by throwing a Refusal that
 * carries the field's path, and Read turns it into the error line. Order matters while reading:
 * the ground comes before the points held to it, and the zombies before the wake volumes that name
 * them.
 */
#include "game/flow/LevelFileReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "game/player/PlayerActor.h"
#include "platform/files/BoundedFileReader.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Bounds of a level: generous for any course a person would design, small enough that a
// hostile file costs little to read and to build.
constexpr int MaxNesting = 16;
// Twice this is MaxExtent, so an area of the largest size centred on the origin spans exactly
// -5000 to 5000. The limits bound the centre and the size separately, so an area centred elsewhere
// can reach further out.
constexpr float MaxCoordinate = 5000.0f;  // |x| and |z| of every point
constexpr float MaxExtent = 10000.0f;     // width or depth of an area
using Limits = LevelFileReader;
constexpr std::size_t MaxPathPoints = Limits::MaxPathPoints;
constexpr std::size_t MaxZombies = Limits::MaxZombies;
constexpr std::size_t MaxWakeVolumes = Limits::MaxWakeVolumes;
constexpr std::size_t MaxDrumCans = Limits::MaxDrumCans;
constexpr std::size_t MaxScenery = Limits::MaxScenery;
// Counted in characters by CharacterCount, not in bytes.
constexpr std::size_t MaxIdLength = 32;
constexpr std::size_t MaxShownText = 40;  // of a value quoted back in a message

// A refusal: which field, and what is wrong with it.
struct Refusal {
    // A path from the root such as "zombies[3].id", or "(file)" when the problem belongs to the
    // file as a whole.
    std::string field;
    std::string problem;
};

// Being noreturn, it can stand as the last statement of a function that returns a value, as in
// ZombieNamed and AsSceneryKind. The throw unwinds to the catch clauses in LevelFileReader::Read,
// so a caller must not expect to go on after it.
[[noreturn]] void Refuse(std::string field, std::string problem) {
    throw Refusal{std::move(field), std::move(problem)};
}

// The root's path is the empty string, so a top-level key gets no leading dot: "" and "path" give
// "path", while "zombies[3]" and "id" give "zombies[3].id".
std::string Member(const std::string& at, std::string_view key) {
    return at.empty() ? std::string(key) : at + "." + std::string(key);
}

// Indices count from 0, as in the file's own order: the first path point is "path[0]".
std::string Element(const std::string& at, std::size_t index) {
    return fmt::format("{0}[{1}]", at, index);
}

// Text from the file, made safe to print on one line.
std::string Shown(std::string_view text) {
    // Works on bytes: a character of two UTF-8 bytes comes out as two question marks, and the cut
    // at 40 bytes may fall inside a character without leaving half of one in the message.
    std::string shown;
    for (const char c : text.substr(0, MaxShownText)) {
        shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return text.size() > MaxShownText ? shown + "..." : shown;
}

// A figure the reader worked out (a length), rounded for reading.
std::string Number(float value) {
    // The g format keeps six significant digits, so 12.3456789 reads 12.3457.
    return fmt::format("{0:g}", value);
}

// A value from the file or a bound it is held to, in the fewest digits that tell it apart from
// every other number: a value refused as outside a bound never reads as the bound itself.
std::string Exact(double value) {
    return fmt::format("{0}", value);
}
// A separate overload because a float widened to double prints its rounding error: 0.1f would read
// 0.10000000149011612 instead of 0.1.
std::string Exact(float value) {
    return fmt::format("{0}", value);
}

// Characters, not bytes: the parser has already refused text that is not UTF-8, so every byte
// that does not continue a character starts one.
std::size_t CharacterCount(std::string_view text) {
    // Continuation bytes have the top bits 10, which is what the mask tests. "é" is C3 A9: C3
    // counts and A9 does not, giving 1. A name of 32 such letters takes 64 bytes and still fits
    // MaxIdLength.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The deepest nesting of arrays and objects in `text`, stopping once past `limit` (strings are
// skipped, so brackets inside them do not count).
int NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    // Ends as soon as the limit is passed, so the result is at most limit + 1; the caller only
    // compares it with the limit. For {"path": [[0, 0]]} the depth goes 1, 2, 3 and the answer is
    // 3.
    for (std::size_t i = 0; i < text.size() && deepest <= limit; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Unmatched closing brackets can take the depth below zero. That text is not JSON, and
            // the parse that follows refuses it.
            --depth;
        }
    }
    return deepest;
}

// Follows the parse to refuse a field given twice in one object: the parser itself would keep
// the last one and silently drop the rest, as it would a misspelt field.
class RepeatedFieldCheck {
public:
    // Called by the parser for each event, in the order of the text. It keeps a stack of the
    // containers still open, so that a repeated key can be named by its full path. It returns true
    // throughout, which tells the parser to keep the value; a repeat leaves by the exception
    // instead.
    bool operator()(int /*depth*/, Json::parse_event_t event, const Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // NextAt runs as part of the argument, before the push, so the last element is
                // still the parent. Called after the push, it would name the new container as its
                // own parent.
                _open.push_back({.at = NextAt(),
                                 .isList = event == Event::array_start,
                                 .entries = 0,
                                 .key = {},
                                 .keys = {}});
                break;
            case Event::object_end:
            case Event::array_end:
                _open.pop_back();
                break;
            case Event::key: {
                Container& object = _open.back();
                // Remembered until the value arrives: a container that opens next takes its name
                // from this key.
                object.key = parsed.get<std::string>();
                // The insert both tests and records the key. The set belongs to one object, so two
                // zombies may each have a "speed", but one zombie may not have two.
                if (!object.keys.insert(object.key).second) {
                    Refuse(Member(object.at, Shown(object.key)),
                           "is given twice; give each field once");
                }
                break;
            }
            case Event::value:
                // Called for its count alone. In [5, {"a": 1}] the number 5 has to take index 0,
                // or the object after it would be named [0] instead of [1].
                NextAt();
                break;
        }
        return true;
    }

private:
    // One entry per bracket not yet closed. A list uses the entry count, an object the key and the
    // set of keys.
    struct Container {
        std::string at;  // as the messages name it: "zombies[3]"
        bool isList = false;
        std::size_t entries = 0;     // of a list, so far
        std::string key;             // of an object, the last one
        std::set<std::string> keys;  // of an object, so far
    };

    // Where the value that begins now sits; counts it as a list's entry.
    std::string NextAt() {
        // The outermost value has no parent. Its empty name matches the "" that ReadSettings uses
        // for the root, so both stages name fields alike.
        if (_open.empty()) {
            return {};
        }
        Container& parent = _open.back();
        // For the second object in "zombies" the parent is the list, named "zombies" with one
        // entry so far: the result is "zombies[1]" and the count moves to 2. A repeated id in it
        // is then reported as "zombies[1].id".
        return parent.isList ? Element(parent.at, parent.entries++) : Member(parent.at, parent.key);
    }

    // Innermost container last. Keys occur only inside an object, so there is an entry to look at
    // when a key event comes.
    std::vector<Container> _open;
};

// Returns its argument so that the check can be nested in another call. The reference points into
// the parsed tree and lasts no longer than that tree.
const Json& AsObject(const Json& value, const std::string& at) {
    if (!value.is_object()) {
        Refuse(at, fmt::format("must be an object {{...}}, not {0}", value.type_name()));
    }
    return value;
}

// Refuses keys outside `known`: a misspelt field would otherwise be silently left at its default.
void OnlyKnownKeys(const Json& object, const std::string& at,
                   std::initializer_list<std::string_view> known) {
    // Compares names exactly, so "Speed" is refused where "speed" is known. The message lists the
    // accepted names, in the order the caller gave them.
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (const std::string_view name : known) {
            found = found || key == name;
        }
        if (!found) {
            std::string names;
            for (const std::string_view name : known) {
                names += (names.empty() ? "" : ", ") + std::string(name);
            }
            Refuse(Member(at, Shown(key)), "unknown field; the fields here are " + names);
        }
    }
}

// Returns a pointer into the tree, or null when the key is absent. A key given as JSON null is
// present: "music": null is not the same as leaving music out, and BoolOr refuses it for its type.
const Json* Find(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const Json& Require(const Json& object, const std::string& at, std::string_view key) {
    const Json* value = Find(object, key);
    if (value == nullptr) {
        // Only absence is refused here; the type and range are left to the As... function that
        // receives the value.
        Refuse(Member(at, key), "missing");
    }
    return *value;
}

// Sets an upper bound only. An empty list passes, so ReadPath and ReadWakeVolumes check for their
// own minimum. The count is tested before the entries are read, which keeps the work on an
// overlong list small.
const Json& AsArray(const Json& value, const std::string& at, std::size_t maxCount) {
    if (!value.is_array()) {
        Refuse(at, fmt::format("must be a list [...], not {0}", value.type_name()));
    }
    if (value.size() > maxCount) {
        Refuse(at,
               fmt::format("has {0} entries; a level holds at most {1}", value.size(), maxCount));
    }
    return value;
}

float AsNumber(const Json& value, const std::string& at, float min, float max) {
    if (!value.is_number()) {
        Refuse(at, fmt::format("must be a number, not {0}", value.type_name()));
    }
    // Held to its bounds as the float the game keeps, so that a file's 0.1 meets a bound of 0.1.
    const double number = value.get<double>();
    // The double 0.1 is slightly below 0.1f, so compared as a double it would fail a minimum of
    // 0.1f, as speedUp.interval has. Narrowed first, the two are equal and the value is accepted.
    // Both bounds are inclusive.
    const auto kept = static_cast<float>(number);
    if (!std::isfinite(kept) || kept < min || kept > max) {
        // Quotes the value as the double that was read, not the narrowed float, so the message
        // shows the figure as the file gives it.
        Refuse(at, fmt::format("{0} is outside {1} to {2}", Exact(number), Exact(min), Exact(max)));
    }
    return kept;
}

float NumberOr(const Json& object, const std::string& at, std::string_view key, float fallback,
               float min, float max) {
    // The fallback is returned as it is, without the range check; min and max apply to a value
    // from the file.
    const Json* value = Find(object, key);
    return value != nullptr ? AsNumber(*value, Member(at, key), min, max) : fallback;
}

int32_t IntOr(const Json& object, const std::string& at, std::string_view key, int32_t fallback,
              int32_t min, int32_t max) {
    const Json* value = Find(object, key);
    if (value == nullptr) {
        return fallback;
    }
    // The parser stores 3 as an integer but 3.0 as a floating-point number, so 3.0 is refused
    // here, quoted as written rather than by its type.
    if (!value->is_number_integer()) {
        Refuse(Member(at, key),
               fmt::format("must be a whole number, not {0}",
                           value->is_number() ? value->dump() : value->type_name()));
    }
    // A whole number above the largest signed one comes unsigned: read as signed, it would wrap.
    const bool huge =
        value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX);
    // For a huge value 0 is a placeholder that is never returned, because the next test looks at
    // huge first. With 9223372036854775808, one above INT64_MAX, huge is true and the message
    // quotes the number from the file.
    const int64_t number = huge ? 0 : value->get<int64_t>();
    if (huge || number < min || number > max) {
        Refuse(Member(at, key), fmt::format("{0} is outside {1} to {2}", value->dump(), min, max));
    }
    // Cannot lose digits: the number has just been held to bounds that are themselves int32_t.
    return static_cast<int32_t>(number);
}

bool BoolOr(const Json& object, const std::string& at, std::string_view key, bool fallback) {
    const Json* value = Find(object, key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        Refuse(Member(at, key), fmt::format("must be true or false, not {0}", value->type_name()));
    }
    return value->get<bool>();
}

// A list of exactly `count` numbers within min..max.
std::vector<float> AsNumbers(const Json& value, const std::string& at, std::size_t count, float min,
                             float max) {
    // The length must match exactly, since callers index the result by fixed positions such as
    // offset[1] and whd[2].
    if (!value.is_array() || value.size() != count) {
        Refuse(at, fmt::format("must be a list of {0} numbers, not {1}", count,
                               value.is_array() ? fmt::format("{0} entries", value.size())
                                                : std::string(value.type_name())));
    }
    std::vector<float> numbers;
    for (std::size_t i = 0; i < count; ++i) {
        numbers.push_back(AsNumber(value[i], Element(at, i), min, max));
    }
    return numbers;
}

platform::Vector2 AsPoint(const Json& value, const std::string& at) {
    // A point is written as [x, z]. The second number lands in the y member of Vector2, so y
    // stands for z in the ground plane throughout this reader.
    const std::vector<float> xz = AsNumbers(value, at, 2, -MaxCoordinate, MaxCoordinate);
    return {xz[0], xz[1]};
}

LevelContext::Area AsArea(const Json& value, const std::string& at) {
    OnlyKnownKeys(AsObject(value, at), at, {"center", "size"});
    const std::vector<float> size =
        AsNumbers(Require(value, at, "size"), Member(at, "size"), 2, 0.0f, MaxExtent);
    // AsNumber's lower bound is inclusive and lets 0 through, so a flat area needs this test of
    // its own.
    if (size[0] <= 0.0f || size[1] <= 0.0f) {
        Refuse(Member(at, "size"), "width and depth must both be above 0");
    }
    return {.center = AsPoint(Require(value, at, "center"), Member(at, "center")),
            .size = {size[0], size[1]}};
}

void RequireOnGround(const LevelContext::Area& ground, const platform::Vector2& point,
                     const std::string& at) {
    if (!ground.Contains(point)) {
        // The area is stored as centre and full size, so the edges lie half a size away. A ground
        // with centre (0, 50) and size (20, 120) spans x -10 to 10 and z -10 to 110.
        const platform::Vector2 low = ground.center - ground.size * 0.5f;
        const platform::Vector2 high = ground.center + ground.size * 0.5f;
        Refuse(at, fmt::format("({0}, {1}) is off the ground, which spans x {2} to {3} and z {4} "
                               "to {5}",
                               Exact(point.x), Exact(point.y), Exact(low.x), Exact(high.x),
                               Exact(low.y), Exact(high.y)));
    }
}

std::vector<platform::Vector2> ReadPath(const Json& root, const LevelContext::Area& ground) {
    const Json& points = AsArray(Require(root, "", "path"), "path", MaxPathPoints);
    // RequireReachableGoal takes the first point as the start of the run, so an empty path must
    // not get past here.
    if (points.size() < 2) {
        Refuse("path", "needs at least 2 points, a start and an end");
    }
    std::vector<platform::Vector2> path;
    for (std::size_t i = 0; i < points.size(); ++i) {
        path.push_back(AsPoint(points[i], Element("path", i)));
        // Tests the corners of the path one by one, so the message can name the one that is off
        // the ground.
        RequireOnGround(ground, path.back(), Element("path", i));
    }
    return path;
}

// The optional list `key` of objects with the given fields, each read by `readOne(entry, at)`.
template <class ReadOne>
auto ReadList(const Json& root, std::string_view key, std::size_t maxCount,
              std::initializer_list<std::string_view> fields, ReadOne readOne) {
    // The decltype only asks for the type readOne returns; the call inside it is not evaluated. An
    // absent list gives an empty vector, the same as an empty list.
    std::vector<decltype(readOne(root, std::string()))> items;
    const Json* list = Find(root, key);
    if (list == nullptr) {
        return items;
    }
    // Used for its checks alone; its result is the same list.
    AsArray(*list, std::string(key), maxCount);
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = Element(std::string(key), i);
        OnlyKnownKeys(AsObject((*list)[i], at), at, fields);
        // Entries are read in file order and none is skipped, so a position in the result equals
        // the position in the file. ReadZombies and ZombieNamed both rely on this.
        items.push_back(readOne((*list)[i], at));
    }
    return items;
}

std::vector<LevelContext::Zombie> ReadZombies(const Json& root, const LevelContext::Area& ground) {
    // Holds just the ids that were given. A zombie without one is not entered, so several may
    // leave it out.
    std::map<std::string, std::size_t, std::less<>> ids;  // id -> index in the list
    std::size_t index = 0;
    return ReadList(
        root, "zombies", MaxZombies, {"id", "position", "facing", "autoWake", "speed"},
        [&](const Json& entry, const std::string& at) {
            LevelContext::Zombie zombie;
            if (const Json* id = Find(entry, "id")) {
                if (!id->is_string() || id->get_ref<const std::string&>().empty() ||
                    CharacterCount(id->get_ref<const std::string&>()) > MaxIdLength) {
                    Refuse(Member(at, "id"),
                           fmt::format("must be a name of 1 to {0} characters", MaxIdLength));
                }
                zombie.id = id->get<std::string>();
                // emplace leaves an existing entry alone, so known points at the earlier zombie.
                // If entries 0 and 3 both use "a", the message for zombies[3].id names zombies[0].
                if (const auto [known, added] = ids.emplace(zombie.id, index); !added) {
                    Refuse(Member(at, "id"),
                           fmt::format("\"{0}\" is already the id of {1}", Shown(zombie.id),
                                       Element("zombies", known->second)));
                }
            }
            zombie.position = AsPoint(Require(entry, at, "position"), Member(at, "position"));
            RequireOnGround(ground, zombie.position, Member(at, "position"));
            // The fallback is the field's own initial value, so the defaults live in
            // LevelContext::Zombie and not here. The same pattern is used for the other optional
            // fields.
            zombie.facing = NumberOr(entry, at, "facing", zombie.facing, -3600.0f, 3600.0f);
            zombie.autoWake = BoolOr(entry, at, "autoWake", zombie.autoWake);
            zombie.speed = NumberOr(entry, at, "speed", zombie.speed, 0.0f, 50.0f);
            // Must stay the last step before the return: until then, index is the position of the
            // entry being read. A refusal throws past it, but that ends the whole read.
            ++index;
            return zombie;
        });
}

// The index of the zombie with the id `name`, refused when there is none.
std::size_t ZombieNamed(const Json& name, const std::string& at,
                        const std::vector<LevelContext::Zombie>& zombies) {
    if (!name.is_string()) {
        Refuse(at, fmt::format("must be a zombie's id, not {0}", name.type_name()));
    }
    // The index returned is the zombie's place in the level's list, which is what a wake volume
    // stores instead of the id. Reordering or filtering the zombies afterwards would make it point
    // at another one.
    for (std::size_t index = 0; index < zombies.size(); ++index) {
        if (zombies[index].id == name.get_ref<const std::string&>()) {
            return index;
        }
    }
    Refuse(at, "names no zombie: no zombie has the id \"" + Shown(name.get<std::string>()) + "\"");
}

std::vector<LevelContext::WakeVolume> ReadWakeVolumes(
    const Json& root, const std::vector<LevelContext::Zombie>& zombies) {
    return ReadList(
        root, "wakeVolumes", MaxWakeVolumes, {"box", "zombies"},
        [&](const Json& entry, const std::string& at) {
            LevelContext::WakeVolume volume;
            // The box is not held to the ground, unlike the positions of zombies and drum cans.
            volume.area = AsArea(Require(entry, at, "box"), Member(at, "box"));
            const std::string namesAt = Member(at, "zombies");
            const Json& names = AsArray(Require(entry, at, "zombies"), namesAt, MaxZombies);
            if (names.empty()) {
                Refuse(namesAt, "names no zombie; list the ids of the zombies it wakes");
            }
            for (std::size_t n = 0; n < names.size(); ++n) {
                volume.zombies.push_back(ZombieNamed(names[n], Element(namesAt, n), zombies));
            }
            return volume;
        });
}

std::vector<LevelContext::DrumCan> ReadDrumCans(const Json& root,
                                                const LevelContext::Area& ground) {
    return ReadList(root, "drumCans", MaxDrumCans, {"position"},
                    [&](const Json& entry, const std::string& at) {
                        const platform::Vector2 position =
                            AsPoint(Require(entry, at, "position"), Member(at, "position"));
                        RequireOnGround(ground, position, Member(at, "position"));
                        return LevelContext::DrumCan{.position = position};
                    });
}

LevelContext::Scenery::EKind AsSceneryKind(const Json& value, const std::string& at) {
    using EKind = LevelContext::Scenery::EKind;
    static constexpr std::pair<std::string_view, EKind> kinds[] = {
        {"buildings", EKind::Buildings}, {"tree", EKind::Tree}, {"rock", EKind::Rock}};
    if (value.is_string()) {
        for (const auto& [name, kind] : kinds) {
            if (value.get_ref<const std::string&>() == name) {
                return kind;
            }
        }
    }
    // Reached both for a string that matches no kind, which is quoted, and for a value that is not
    // a string, which is described by its type. Matching is exact, so "Tree" ends up here.
    Refuse(at, "must be \"buildings\", \"tree\" or \"rock\", not " +
                   (value.is_string() ? "\"" + Shown(value.get<std::string>()) + "\""
                                      : std::string(value.type_name())));
}

std::vector<LevelContext::Scenery> ReadScenery(const Json& root) {
    using EKind = LevelContext::Scenery::EKind;
    // The field list passed here is the union over the kinds, because the kind is not known until
    // the entry is opened. The lambda then narrows it: a tree with "count" passes the first check
    // and is refused by the second, which lists just the fields a tree takes.
    return ReadList(
        root, "scenery", MaxScenery,
        {"kind", "position", "facing", "size", "count", "spacing", "variant"},
        [](const Json& entry, const std::string& at) {
            LevelContext::Scenery item;
            // Read first because it decides which of the other fields are allowed.
            item.kind = AsSceneryKind(Require(entry, at, "kind"), Member(at, "kind"));
            // Each kind takes its own fields.
            if (item.kind == EKind::Buildings) {
                OnlyKnownKeys(entry, at,
                              {"kind", "position", "facing", "count", "spacing", "variant"});
                item.count = IntOr(entry, at, "count", item.count, 1, Limits::MaxBuildingsInRow);
                item.spacing = NumberOr(entry, at, "spacing", item.spacing, 1.0f, 100.0f);
                item.variant = IntOr(entry, at, "variant", item.variant, 0, 1000);
            } else {
                OnlyKnownKeys(entry, at, {"kind", "position", "facing", "size"});
                if (const Json* size = Find(entry, "size")) {
                    const std::vector<float> whd =
                        AsNumbers(*size, Member(at, "size"), 3, 0.01f, 500.0f);
                    item.size = {whd[0], whd[1], whd[2]};
                }
            }
            item.position = AsPoint(Require(entry, at, "position"), Member(at, "position"));
            item.facing = NumberOr(entry, at, "facing", item.facing, -3600.0f, 3600.0f);
            return item;
        });
}

LevelContext::Settings ReadSettings(const Json& root, int32_t level, std::string_view fileName) {
    AsObject(root, "(file)");
    OnlyKnownKeys(root, "",
                  {"format", "ground", "roadWidth", "path", "goal", "camera", "music", "player",
                   "speedUp", "zombies", "wakeVolumes", "drumCans", "scenery"});
    const Json& format = Require(root, "", "format");
    // Without this, 1.0 would be accepted, since the library compares numbers by value and finds
    // 1.0 equal to 1.
    if (!format.is_number_integer()) {
        Refuse("format", fmt::format("must be a whole number, not {0}", format.type_name()));
    }
    if (format != LevelFileReader::FormatVersion) {
        Refuse("format", fmt::format("unknown version {0}; this game reads version {1}",
                                     format.dump(), LevelFileReader::FormatVersion));
    }
    LevelContext::Settings settings;
    settings.level = level;
    settings.fileName = std::string(fileName);
    // Read before the road width, path, zombies and drum cans, which are all measured against it.
    settings.ground = AsArea(Require(root, "", "ground"), "ground");
    settings.roadWidth =
        NumberOr(root, "", "roadWidth", settings.roadWidth, 1.0f, settings.ground.size.x);
    settings.path = ReadPath(root, settings.ground);
    settings.goal = AsArea(Require(root, "", "goal"), "goal");
    if (const Json* camera = Find(root, "camera")) {
        // The camera block itself is optional, but once it is given its offset is required: an
        // empty object is refused as missing camera.offset.
        OnlyKnownKeys(AsObject(*camera, "camera"), "camera", {"offset"});
        const std::vector<float> offset =
            AsNumbers(Require(*camera, "camera", "offset"), "camera.offset", 3, -100.0f, 100.0f);
        // The range above allows a negative height for the sake of the two horizontal parts, so
        // the middle number is tested again here.
        if (offset[1] <= 0.0f) {
            Refuse("camera.offset[1]", "the camera's height must be above the ground (above 0)");
        }
        settings.cameraOffset = {offset[0], offset[1], offset[2]};
    }
    settings.music = BoolOr(root, "", "music", settings.music);
    if (const Json* player = Find(root, "player")) {
        OnlyKnownKeys(AsObject(*player, "player"), "player", {"speed"});
        settings.playerSpeed =
            NumberOr(*player, "player", "speed", settings.playerSpeed, 0.5f, 50.0f);
    }
    if (const Json* speedUp = Find(root, "speedUp")) {
        OnlyKnownKeys(AsObject(*speedUp, "speedUp"), "speedUp", {"interval", "addSpeed"});
        settings.speedUpInterval =
            NumberOr(*speedUp, "speedUp", "interval", settings.speedUpInterval, 0.1f, 600.0f);
        settings.addSpeedFromInterval =
            NumberOr(*speedUp, "speedUp", "addSpeed", settings.addSpeedFromInterval, 0.0f, 10.0f);
    }
    settings.zombies = ReadZombies(root, settings.ground);
    // Takes the finished zombie list, since it turns ids into indices in that list.
    settings.wakeVolumes = ReadWakeVolumes(root, settings.zombies);
    settings.drumCans = ReadDrumCans(root, settings.ground);
    settings.scenery = ReadScenery(root);
    int32_t buildings = 0;
    for (const LevelContext::Scenery& item : settings.scenery) {
        // Each row passed its own limit, but many rows together may still be too much. Sixteen
        // rows of 64 make 1024 and pass; one more block is refused. Trees and rocks add nothing to
        // this sum.
        buildings += item.kind == LevelContext::Scenery::EKind::Buildings ? item.count : 0;
    }
    if (buildings > Limits::MaxBuildings) {
        Refuse("scenery", fmt::format("has {0} town blocks in all; a level holds at most {1}",
                                      buildings, Limits::MaxBuildings));
    }
    return settings;
}

// The goal must be on the run, ahead of its start: the path has to reach it, and the runner must
// not stand in it before the first tap (the game cannot clear a level that is not yet played,
// so such a level would never end).
void RequireReachableGoal(const LevelContext& level) {
    const platform::Vector2 start = level.PathPoints().front();
    const LevelContext::Area& goal = level.Goal();
    // Clamping gives the point of the goal's box closest to the start. With the start at (0, 0)
    // and a goal centred on (0, 100) of size (10, 4), the box spans z 98 to 102, the nearest point
    // is (0, 98) and toGoal is 98. A start inside the box gives 0.
    const platform::Vector2 nearest =
        glm::clamp(start, goal.center - goal.size * 0.5f, goal.center + goal.size * 0.5f);
    const float toGoal = glm::length(nearest - start);
    // The runner's trigger touches the goal's volume from this far; twice that leaves a margin.
    constexpr float Reach = 2.0f * PlayerActor::TriggerRadius;
    if (toGoal < Reach) {
        Refuse("path[0]",
               fmt::format("the run starts {0} units from the goal; start it at least {1} "
                           "units before the goal's box",
                           Number(toGoal), Number(Reach)));
    }
    // A negative distance is taken to mean that the path does not meet the goal. What follows only
    // chooses the more helpful message, as both end in a refusal.
    if (level.DistanceToGoal() >= 0.0f) {
        return;
    }
    const float length = level.MovePath().Length();
    // No path can be shorter than the straight line to the box. In the example above, a path of 50
    // units cannot cover the 98 needed; one of 150 is long enough and so must be running past the
    // goal.
    if (length < toGoal) {
        Refuse("path", fmt::format("is {0} units long, shorter than the {1} units from its start "
                                   "to the goal",
                                   Number(length), Number(toGoal)));
    }
    Refuse("path", "never passes through the goal; run it through the goal's box");
}

std::string OneLine(std::string_view fileName, const std::string& field,
                    const std::string& problem) {
    return fmt::format("{0}: {1}: {2}", fileName, field, problem);
}

LevelFileReader::Result Refused(std::string error) {
    return {.level = nullptr, .error = std::move(error)};
}

}  // namespace

LevelFileReader::Result LevelFileReader::Read(std::string_view text, int32_t level,
                                              std::string_view fileName) {
    // ReadFile already holds its read to this limit, but text handed straight to Read has not been
    // measured before.
    if (text.size() > MaxFileBytes) {
        return Refused(
            OneLine(fileName, "(file)", fmt::format("is larger than {0} bytes", MaxFileBytes)));
    }
    if (NestingDepth(text, MaxNesting) > MaxNesting) {
        return Refused(
            OneLine(fileName, "(file)",
                    fmt::format("nests lists and objects deeper than {0} levels", MaxNesting)));
    }
    Json root;
    try {
        // The check may throw a Refusal from inside the parser. It is not a Json::exception, so it
        // arrives at the first catch with its field name intact.
        root = Json::parse(text, RepeatedFieldCheck());
    } catch (const Refusal& refusal) {
        return Refused(OneLine(fileName, refusal.field, refusal.problem));
    } catch (const Json::exception& error) {
        // The library's texts read "[json.exception.parse_error.101] parse error at line 3,
        // column 7: syntax error ..." (and "... number overflow parsing '1E400'" for a number
        // no double holds); keep what follows "at ", or the whole text after the tag.
        std::string what = error.what();
        const std::size_t at = what.find(" at line ");
        const std::size_t tag = what.find("] ");
        what = at != std::string::npos    ? what.substr(at + 4)
               : tag != std::string::npos ? what.substr(tag + 2)
                                          : what;
        std::string shown;
        // The library quotes the text it stumbled on, so the message is cut to 200 bytes and
        // anything outside printable ASCII is replaced, which keeps the error on one line.
        for (const char c : what.substr(0, 200)) {
            shown += (c >= 0x20 && c < 0x7f) ? c : '?';
        }
        return Refused(OneLine(fileName, "(file)", "is not valid JSON: " + shown));
    }
    try {
        // The goal check works on the built level because it needs the path's length and the
        // distance to the goal. The level is handed out only after that check has passed.
        auto context = std::make_shared<LevelContext>(ReadSettings(root, level, fileName));
        RequireReachableGoal(*context);
        return {.level = std::move(context), .error = {}};
    } catch (const Refusal& refusal) {
        return Refused(OneLine(fileName, refusal.field, refusal.problem));
    } catch (const Json::exception& error) {
        // Every value is type-checked before it is read; this is the backstop for outside input.
        return Refused(OneLine(fileName, "(file)", std::string("cannot be read: ") + error.what()));
    }
}

LevelFileReader::Result LevelFileReader::ReadFile(const std::string& path, int32_t level) {
    // Messages carry the bare file name, so "levels/a.json" is reported as "a.json".
    const std::string fileName = std::filesystem::path(path).filename().string();
    // Never more than a level may hold, and never a wait: a named pipe or a link to a device is
    // refused, not read.
    const platform::BoundedFileReader::Result file =
        platform::BoundedFileReader::Read(path, MaxFileBytes);
    if (!file) {
        return Refused(OneLine(fileName, "(file)", "cannot be read: " + file.reason));
    }
    return Read(file.bytes, level, fileName);
}

}  // namespace game
