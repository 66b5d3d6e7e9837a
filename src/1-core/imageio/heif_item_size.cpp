// Reads just enough of the meta box to find the derived items' descriptions: their types in iinf,
// their bytes through iloc (in the file or in idat), and the output size at the start of those
// bytes.
#include "imageio/heif_item_size.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A range of the file's bytes that every read is checked against.
struct Bytes {
    const unsigned char* data = nullptr;
    quint64 size = 0;

    bool Has(quint64 at, quint64 count) const { return at <= size && count <= size - at; }
    // An unsigned big-endian field of `width` bytes (0, 2, 4 or 8) at `at`, advancing `at`.
    bool Read(quint64& at, int width, quint64& value) const
    {
        if (!Has(at, quint64(width)))
            return false;
        value = 0;
        for (int i = 0; i < width; ++i)
            value = value << 8 | data[at + quint64(i)];
        at += quint64(width);
        return true;
    }
};

struct Box {
    quint64 body = 0;  // where its contents start
    quint64 end = 0;
    char type[4] = {};
};

// The box at `at`, within [at, limit).
bool BoxAt(const Bytes& file, quint64 at, quint64 limit, Box& box)
{
    quint64 size = 0, header = 8;
    if (!file.Has(at, 8) || !file.Read(at, 4, size))
        return false;
    std::memcpy(box.type, file.data + at, 4);
    at += 4;
    if (size == 1) {
        if (!file.Read(at, 8, size))
            return false;
        header = 16;
    } else if (size == 0) {
        size = limit - (at - 8);
    }
    const quint64 start = at - header;
    if (size < header || size > limit - start)
        return false;
    box.body = at;
    box.end = start + size;
    return true;
}

// The first box of `type` among the boxes in [from, end).
bool FindBox(const Bytes& file, quint64 from, quint64 end, const char* type, Box& found)
{
    for (quint64 at = from; at < end;) {
        Box box;
        if (!BoxAt(file, at, end, box))
            return false;
        if (std::memcmp(box.type, type, 4) == 0) {
            found = box;
            return true;
        }
        at = box.end;
    }
    return false;
}

// Up to the first kHeadBytes bytes of the data of each item in `wanted`, gathered from its
// extents, in one pass over iloc.
constexpr int kHeadBytes = 18;
bool ItemHeads(const Bytes& file, const Box& iloc, const Box* idat, const std::map<quint32, bool>& wanted,
               std::map<quint32, std::vector<unsigned char>>& heads)
{
    quint64 at = iloc.body, version = 0, flags = 0, sizes = 0, moreSizes = 0, items = 0;
    if (!file.Read(at, 1, version) || !file.Read(at, 3, flags) || version > 2 || !file.Read(at, 1, sizes)
        || !file.Read(at, 1, moreSizes) || !file.Read(at, version < 2 ? 2 : 4, items))
        return false;
    // Read as libheif reads them: a field of 4 or 8 bytes, any other width none at all (its
    // value 0), and an extent index in version 2 only.
    const auto width = [](quint64 size) { return size == 4 || size == 8 ? int(size) : 0; };
    const int offsetSize = width(sizes >> 4), lengthSize = width(sizes & 15), baseSize = width(moreSizes >> 4);
    const int indexSize = version >= 2 ? width(moreSizes & 15) : 0;
    for (quint64 i = 0; i < items; ++i) {
        quint64 id = 0, method = 0, reference = 0, base = 0, extents = 0;
        if (!file.Read(at, version < 2 ? 2 : 4, id) || (version >= 1 && !file.Read(at, 2, method))
            || !file.Read(at, 2, reference) || !file.Read(at, baseSize, base) || !file.Read(at, 2, extents))
            return false;
        const bool want = wanted.count(quint32(id)) != 0;
        std::vector<unsigned char> head;
        bool found = want;
        for (quint64 e = 0; e < extents; ++e) {
            quint64 index = 0, offset = 0, length = 0;
            if (!file.Read(at, indexSize, index) || !file.Read(at, offsetSize, offset) || !file.Read(at, lengthSize, length))
                return false;
            if (!found || head.size() == size_t(kHeadBytes))
                continue;
            // Construction method 0: in the file (whatever its data reference says: libheif reads
            // this file); 1: in idat. Method 2 names other items' bytes, which we do not follow.
            quint64 start = 0, limit = 0;
            if ((method & 15) == 0) {
                start = base + offset;
                limit = file.size;
            } else if ((method & 15) == 1 && idat) {
                start = idat->body + base + offset;
                limit = idat->end;
            } else {
                found = false;
                continue;
            }
            if (start < base || start > limit) {
                found = false;
                continue;
            }
            const quint64 available = length == 0 ? limit - start : std::min(length, limit - start);
            const quint64 take = std::min<quint64>(available, quint64(kHeadBytes) - head.size());
            head.insert(head.end(), file.data + start, file.data + start + take);
        }
        if (found)
            heads[quint32(id)] = std::move(head);
    }
    return true;
}

// The output size at the start of a grid's or overlay's data: grid: version, flags, rows - 1,
// columns - 1, then the size; iovl: version, flags, four 16-bit fill values, then the size. Bit 0
// of the flags: 32-bit fields instead of 16-bit ones.
std::optional<DeclaredItemSize> SizeInHead(const std::vector<unsigned char>& head, bool grid)
{
    const size_t at = grid ? 4 : 10;
    if (head.size() < 2)
        return std::nullopt;
    const int width = head[1] & 1 ? 4 : 2;
    if (head.size() < at + 2 * size_t(width))
        return std::nullopt;
    const Bytes fields{head.data(), head.size()};
    quint64 p = at;
    DeclaredItemSize size;
    if (!fields.Read(p, width, size.width) || !fields.Read(p, width, size.height))
        return std::nullopt;
    return size;
}

// Every item of iinf with its type (versions 2 and 3 of infe carry it).
bool ItemTypes(const Bytes& file, const Box& iinf, std::map<quint32, std::string>& types)
{
    quint64 at = iinf.body, version = 0, flags = 0, count = 0;
    if (!file.Read(at, 1, version) || !file.Read(at, 3, flags) || !file.Read(at, version == 0 ? 2 : 4, count))
        return false;
    for (quint64 i = 0; i < count && at < iinf.end; ++i) {
        Box infe;
        if (!BoxAt(file, at, iinf.end, infe))
            return false;
        at = infe.end;
        if (std::memcmp(infe.type, "infe", 4) != 0)
            continue;  // as libheif passes over it
        quint64 p = infe.body, infeVersion = 0, id = 0, protection = 0;
        if (!file.Read(p, 1, infeVersion) || !file.Read(p, 3, flags) || infeVersion < 2)
            continue;
        if (!file.Read(p, infeVersion == 2 ? 2 : 4, id) || !file.Read(p, 2, protection) || !file.Has(p, 4) || p + 4 > infe.end)
            return false;
        types[quint32(id)] = std::string(reinterpret_cast<const char*>(file.data + p), 4);
    }
    return true;
}

}  // namespace

bool IdentityItemOfNoPicture(ImageBytes data)
{
    const Bytes file{BytePointer(data), data.size()};
    Box meta, iinf, iref;
    if (!FindBox(file, 0, file.size, "meta", meta))
        return false;
    const quint64 children = meta.body + 4;
    std::map<quint32, std::string> types;
    if (children > meta.end || !FindBox(file, children, meta.end, "iinf", iinf) || !ItemTypes(file, iinf, types))
        return false;
    const auto isPicture = [&](quint64 id) {
        const auto found = types.find(quint32(id));
        return found != types.end()
            && (found->second == "hvc1" || found->second == "av01" || found->second == "grid" || found->second == "iovl"
                || found->second == "iden");
    };
    std::map<quint32, bool> referenced;  // iden items: whether every picture they name is one
    for (const auto& [id, type] : types) {
        if (type == "iden")
            referenced[id] = false;
    }
    if (referenced.empty())
        return false;
    if (FindBox(file, children, meta.end, "iref", iref)) {
        quint64 at = iref.body, version = 0, flags = 0;
        if (!file.Read(at, 1, version) || !file.Read(at, 3, flags))
            return true;
        const int idBytes = version == 0 ? 2 : 4;
        while (at < iref.end) {
            Box reference;
            if (!BoxAt(file, at, iref.end, reference))
                break;
            at = reference.end;
            quint64 p = reference.body, from = 0, count = 0;
            if (std::memcmp(reference.type, "dimg", 4) != 0 || !file.Read(p, idBytes, from) || !file.Read(p, 2, count))
                continue;
            const auto entry = referenced.find(quint32(from));
            if (entry == referenced.end())
                continue;
            bool all = count > 0;
            for (quint64 i = 0; i < count; ++i) {
                quint64 to = 0;
                all = all && p + quint64(idBytes) <= reference.end && file.Read(p, idBytes, to) && isPicture(to);
            }
            entry->second = all;
        }
    }
    for (const auto& [id, ok] : referenced) {
        if (!ok)
            return true;
    }
    return false;
}

std::optional<DeclaredItemSize> LargestDerivedItemSize(ImageBytes data)
{
    const Bytes file{BytePointer(data), data.size()};
    Box meta, iinf, iloc, idat;
    if (!FindBox(file, 0, file.size, "meta", meta))
        return std::nullopt;
    const quint64 children = meta.body + 4;  // after the version and flags
    if (children > meta.end || !FindBox(file, children, meta.end, "iinf", iinf)
        || !FindBox(file, children, meta.end, "iloc", iloc))
        return std::nullopt;
    const bool hasIdat = FindBox(file, children, meta.end, "idat", idat);
    std::map<quint32, std::string> types;
    if (!ItemTypes(file, iinf, types))
        return std::nullopt;
    std::map<quint32, bool> derived;  // by id: true for a grid, false for an overlay
    for (const auto& [id, type] : types) {
        if (type == "grid" || type == "iovl")
            derived[id] = type == "grid";
    }
    std::map<quint32, std::vector<unsigned char>> heads;
    if (derived.empty() || !ItemHeads(file, iloc, hasIdat ? &idat : nullptr, derived, heads))
        return std::nullopt;
    std::optional<DeclaredItemSize> largest;
    for (const auto& [id, head] : heads) {
        const std::optional<DeclaredItemSize> size = SizeInHead(head, derived.at(id));
        if (size && (!largest || double(size->width) * double(size->height) > double(largest->width) * double(largest->height)))
            largest = size;
    }
    return largest;
}

int Av1OperatingPoint(ImageBytes data)
{
    const Bytes file{BytePointer(data), data.size()};
    Box meta, iprp, ipco, a1op;
    if (!FindBox(file, 0, file.size, "meta", meta) || meta.body + 4 > meta.end
        || !FindBox(file, meta.body + 4, meta.end, "iprp", iprp) || !FindBox(file, iprp.body, iprp.end, "ipco", ipco)
        || !FindBox(file, ipco.body, ipco.end, "a1op", a1op))
        return 0;
    quint64 at = a1op.body, point = 0;
    return a1op.end - a1op.body >= 1 && file.Read(at, 1, point) ? int(point) : 0;
}
