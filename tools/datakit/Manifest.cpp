// Reading the manifest.
#include "Manifest.h"

#include <set>

namespace datakit {

// A key that is missing gives the fallback. A key written with an empty value counts as present
// and gives that empty text.
std::string ArtEntry::Param(const std::string& key, const std::string& fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

// The fallback stands in for a missing key only. A value that is present goes to ParseInt together
// with the entry's place and the key, so an error can name both.
int ArtEntry::IntParam(const std::string& key, int fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : ParseInt(it->second, where, key.c_str());
}

// Gives the first entry of that kind in manifest order, or nullptr when there is none; with
// several artmap lines the later ones can't be reached this way. The pointer leads into dataFiles,
// so it goes stale when that vector grows or the manifest is destroyed.
const DataFileEntry* Manifest::FindData(const std::string& kind) const {
    for (const DataFileEntry& e : dataFiles)
        if (e.kind == kind) return &e;
    return nullptr;
}

// Expands the leftmost group and calls itself for the text after it, so the leftmost group varies
// slowest: a{1,2}b{x,y} gives a1bx, a1by, a2bx, a2by, the first with the values 1 and x. Groups
// don't nest, since the first } after the { closes it.
std::vector<Expansion> ExpandBraces(const std::string& pattern, const SourcePlace& where) {
    size_t open = pattern.find('{');
    // The end of the recursion: a text without groups stands for itself. It must give one
    // expansion rather than none, or the caller's loop over the rest would drop its own choices.
    if (open == std::string::npos) {
        if (pattern.find('}') != std::string::npos) throw SourceError(where, "unmatched } in " + pattern);
        return {{pattern, {}}};
    }
    size_t close = pattern.find('}', open);
    if (close == std::string::npos) throw SourceError(where, "unmatched { in " + pattern);
    std::string inside = pattern.substr(open + 1, close - open - 1);
    std::vector<std::string> choices;
    size_t dots = inside.find("..");
    // Two dots anywhere in the group make it a range; commas are looked at only when there are
    // none.
    if (dots != std::string::npos) {
        std::string a = inside.substr(0, dots), b = inside.substr(dots + 2);
        int from = ParseInt(a, where, "range start"), to = ParseInt(b, where, "range end");
        // Both ends belong to the range, so {5..5} is one name. The limit on the span keeps a
        // mistyped end from producing a huge list.
        if (to < from || to - from > 5000) throw SourceError(where, "bad range {" + inside + "}");
        // The start as written sets the least width: {01..12} gives 01, 02 up to 12, while {1..12}
        // gives 1, 2 up to 12. Longer numbers are not cut.
        const size_t width = a.size();
        for (int v = from; v <= to; ++v) {
            std::string s = std::to_string(v);
            while (s.size() < width) s = "0" + s;
            choices.push_back(s);
        }
    } else {
        choices = SplitList(inside);
    }
    std::vector<Expansion> out;
    for (const std::string& choice : choices)
        for (Expansion& rest : ExpandBraces(pattern.substr(close + 1), where)) {
            Expansion e;
            e.text = pattern.substr(0, open) + choice + rest.text;
            // This group's value goes before those of the groups to its right, which makes $1 the
            // leftmost group.
            e.values.push_back(choice);
            e.values.insert(e.values.end(), rest.values.begin(), rest.values.end());
            out.push_back(std::move(e));
        }
    return out;
}

// Goes through the text once, so a value that itself holds a $ is not substituted again. One digit
// is read after the $: $12 is the first value followed by a 2.
std::string SubstituteValues(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '$' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            size_t k = static_cast<size_t>(text[i + 1] - '1');
            // A number beyond the values leaves the $ and its digit as they stand. $n also passes
            // through untouched, because n is no digit.
            if (k < values.size()) {
                out += values[k];
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

namespace {

// Reads what all the names of the line share into one entry, then adds a copy of it per expanded
// name. Names are not claimed here; ReadManifest does that for the entries this call appends.
void ReadArt(const SourceLine& line, Manifest& manifest) {
    ArtEntry base;
    base.where = line.where;
    int fw = 0, fh = 0, cols = 0, rows = 0;
    ParsePair(line.Word(2, "frame size"), 'x', &fw, &fh, line.where, "frame size");
    ParsePair(line.Word(3, "frame grid"), 'x', &cols, &rows, line.where, "frame grid");
    if (fw < 1 || fh < 1 || fw > 4096 || fh > 4096) line.Fail("frame size out of range");
    // The limit holds for the whole sheet as well as for one frame: with frames 64 pixels wide, 64
    // columns are the most that fit.
    if (cols < 1 || rows < 1 || cols * fw > 4096 || rows * fh > 4096) line.Fail("frame grid out of range");
    base.frameWidth = fw;
    base.frameHeight = fh;
    base.columns = cols;
    base.rows = rows;
    base.painter = line.Word(4, "painter");
    if (line.words.size() > 5) line.Fail("unexpected word \"" + line.words[5] + "\"");
    // keyed tells whether there is a key colour. keyColour can't tell it, because 0 is both its
    // default and the valid key black.
    const std::string key = line.Need("key");
    if (key == "none") {
        base.keyed = false;
    } else {
        base.keyed = true;
        base.keyColour = ParseHex(key, line.where, "key");
        if (base.keyColour > 0xFFFFFF) line.Fail("key colour above 0xFFFFFF");
    }
    std::vector<Expansion> names = ExpandBraces(line.words[1], line.where);
    for (const Expansion& e : names) {
        ArtEntry entry = base;
        entry.name = e.text;
        // The key is already parsed into keyColour and stays out of the painter's parameters. The
        // others take the group values of this one name, so each copy can differ.
        for (const auto& [k, v] : line.attrs)
            if (k != "key") entry.params[k] = SubstituteValues(v, e.values);
        manifest.art.push_back(std::move(entry));
    }
}

}  // namespace

// Sorts the lines into the manifest by kind, passing the file names they give through claim.
// Checks that need the whole list wait until after the loop, so a mesh line may stand before or
// after its artmap line.
Manifest ReadManifest(const std::string& path, const std::string& shownName) {
    Manifest manifest;
    std::set<std::string> names;
    // One set serves all kinds, so a sound and a picture can't share a name even though they go to
    // different folders. Lowering covers A to Z only.
    auto claim = [&](const SourceLine& line, const std::string& name) {
        std::string lower;
        for (char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        // The program finds its files whatever their case, so two names that
        // differ only in case would be one file.
        if (!names.insert(lower).second) line.Fail("file " + name + " is listed twice");
        // A claimed name must be a plain file name of 1 to 100 characters, without a path, because
        // the folder follows from the kind.
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == ".." ||
            name.empty() || name.size() > 100)
            line.Fail("bad file name \"" + name + "\"");
    };
    for (const SourceLine& line : ReadSourceLines(path, shownName)) {
        // One arm of the choice is a temporary, so the result is a copy, which the reference keeps
        // alive to the end of the loop body.
        const std::string& kind = line.words.empty() ? std::string() : line.words[0];
        if (kind == "folder") {
            const std::string& folder = line.Word(1, "folder");
            if (folder.find("..") != std::string::npos || folder[0] == '/') line.Fail("bad folder " + folder);
            manifest.folders.push_back(folder);
        } else if (kind == "art") {
            // ReadArt may append several entries; the old size marks where this line's own begin.
            const size_t before = manifest.art.size();
            ReadArt(line, manifest);
            for (size_t i = before; i < manifest.art.size(); ++i) {
                std::string n = manifest.art[i].name;
                // The pattern is claimed with 000 in place of its number, on a copy, so the stored
                // name keeps its %03d. One pattern is replaced; a second leaves a % behind and is
                // refused.
                size_t pct = n.find("%03d");
                if (pct != std::string::npos) n.replace(pct, 4, "000");
                if (n.find('%') != std::string::npos) line.Fail("only %03d may stand in an art name");
                claim(line, n);
            }
        } else if (kind == "sound") {
            line.CheckAttrs({"kind", "pitch", "length", "seed", "volume"});
            for (const Expansion& e : ExpandBraces(line.Word(1, "sound name"), line.where)) {
                SoundEntry s;
                s.where = line.where;
                s.name = e.text;
                s.painter = line.Word(2, "sound kind");
                for (const auto& [k, v] : line.attrs) s.params[k] = SubstituteValues(v, e.values);
                claim(line, s.name);
                manifest.sounds.push_back(std::move(s));
            }
        } else if (kind == "movie") {
            line.CheckAttrs({"side", "seconds"});
            MovieEntry movie;
            movie.where = line.where;
            // Movie names are taken as written, without group expansion: one line is one movie.
            movie.name = line.Word(1, "movie name");
            movie.kind = line.Word(2, "movie kind");
            movie.params = line.attrs;
            claim(line, movie.name);
            manifest.movies.push_back(std::move(movie));
        } else if (kind == "mesh") {
            line.CheckAttrs({"artmap"});
            for (const Expansion& e : ExpandBraces(line.Word(1, "mesh name"), line.where)) {
                MeshEntry mesh{line.where, e.text, SubstituteValues(line.Need("artmap"), e.values)};
                // The art map takes the same group values as the name, so {North,South}Mesh.NIF
                // with artmap=$1 passes this test for both. Since the name follows from the art
                // map, two meshes for one map would collide in claim.
                if (mesh.name != mesh.artName + kMeshSuffix)
                    line.Fail("the mesh of art map " + mesh.artName + " is named " + mesh.artName + kMeshSuffix +
                              ", not " + mesh.name);
                claim(line, mesh.name);
                manifest.meshes.push_back(std::move(mesh));
            }
        } else if (kind == "rendrart") {
            line.CheckAttrs({});
            for (const Expansion& e : ExpandBraces(line.Word(1, "render art name"), line.where)) {
                claim(line, e.text);
                manifest.rendrArt.push_back({line.where, e.text});
            }
        } else if (kind == "music") {
            line.CheckAttrs({"theme", "source"});
            // Of the attributes only the theme takes group values; the style and the source are
            // the same for each name of the line.
            for (const Expansion& e : ExpandBraces(line.Word(1, "music name"), line.where)) {
                MusicEntry piece{line.where, e.text, line.Word(2, "music style"),
                                 SubstituteValues(line.Need("theme"), e.values), line.Need("source")};
                claim(line, piece.name);
                manifest.music.push_back(std::move(piece));
            }
        } else if (kind == "texts") {
            manifest.textFolder = line.Word(1, "text source folder");
            manifest.textsWhere = line.where;
        } else if (kind == "equipment" || kind == "artmap" || kind == "scenario" || kind == "zones" ||
                   kind == "campaign") {
            DataFileEntry e;
            e.where = line.where;
            e.kind = kind;
            e.name = line.Word(1, "name");
            e.source = line.Need("source");
            // params repeats all the attributes, source included, and for equipment also pictures,
            // which has no field of its own.
            for (const auto& [k, v] : line.attrs) e.params[k] = v;
            if (kind == "equipment") {
                line.CheckAttrs({"source", "pictures"});
                claim(line, e.name);
                claim(line, line.Need("pictures"));
            } else if (kind == "artmap") {
                line.CheckAttrs({"source"});
                // e.name keeps the bare base, which the mesh checks below compare with; only the
                // claim uses the full file name.
                claim(line, e.name + "ArtMap.amp");
            } else if (kind == "scenario") {
                line.CheckAttrs({"source"});
                claim(line, e.name + "Scen.scn");
            } else {
                line.CheckAttrs({"source"});
                claim(line, e.name);
            }
            manifest.dataFiles.push_back(std::move(e));
        } else {
            line.Fail("unknown kind \"" + kind + "\"");
        }
    }
    // An empty folder is the sign that no texts line was read. There is no line to point at, so
    // the error carries the file's name alone.
    if (manifest.textFolder.empty()) throw SourceError(shownName + ": no texts line");
    // The view draws every map from its mesh: one mesh per art map, and none
    // without its art map.
    for (const MeshEntry& mesh : manifest.meshes) {
        // The comparison is exact, case included, unlike the one in claim.
        bool listed = false;
        for (const DataFileEntry& e : manifest.dataFiles) listed |= e.kind == "artmap" && e.name == mesh.artName;
        if (!listed) throw SourceError(mesh.where, "no artmap line for the mesh of " + mesh.artName);
    }
    // The same check from the other side. With claim refusing a second mesh of the same name, it
    // leaves exactly one mesh per art map.
    for (const DataFileEntry& e : manifest.dataFiles) {
        if (e.kind != "artmap") continue;
        bool meshed = false;
        for (const MeshEntry& mesh : manifest.meshes) meshed |= mesh.artName == e.name;
        if (!meshed) throw SourceError(e.where, "art map " + e.name + " has no mesh line");
    }
    return manifest;
}

}  // namespace datakit
