/*
 * Reads a freshly written zip package back through libzip and judges whether it is whole.
 * readPackageBack flushes the file, opens the package on a duplicated descriptor and reads the
 * parts one after another, comparing length and CRC-32 with the directory. The text of XML parts
 * then goes to wholeXml, a small tag scanner that keeps a stack of open elements. A part that
 * cannot be read ends the check at once, while a part cut short is noted and the reading goes on.
 */
#include "export/PackageReadBack.h"

#include <zip.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace Excel {
namespace {
constexpr std::string_view kBlanks = " \t\r\n";

bool isXmlPart(std::string_view name) { return name.ends_with(".xml") || name.ends_with(".rels"); }

std::string_view trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// The text is copied into a string before zip_error_fini, which may release the buffer it came
// from.
std::string zipError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

PackageRead unreadable(std::string what, int reason = 0) {
    PackageRead read;
    read.result = PackageRead::Unreadable;
    read.what = std::move(what);
    read.reason = reason;
    return read;
}

PackageRead systemFailure(int why) { return unreadable(std::strerror(why), why); }
}  // namespace

// Checks nesting and endings only, not attribute syntax or entities. The names on the stack are
// views into the text. "<a><b/></a>" pushes a, leaves b off the stack, pops a and passes;
// "<a><b></b>" fails because a is still open at the end.
bool wholeXml(std::string_view t) {
    std::vector<std::string_view> open;
    bool rootEnded = false;
    size_t at = 0;
    for (;;) {
        const size_t lt = t.find('<', at);
        const std::string_view text =
            t.substr(at, lt == std::string_view::npos ? std::string_view::npos : lt - at);
        // This also covers the text after the last tag, since the loop is left only on the next
        // line.
        if (open.empty() && text.find_first_not_of(kBlanks) != std::string_view::npos) return false;
        if (lt == std::string_view::npos) break;
        size_t end = std::string_view::npos;
        const std::string_view tag = t.substr(lt);
        // The order of these tests matters: "<!--" and "<![CDATA[" also begin with "<!", so the
        // general case has to come after them.
        if (tag.starts_with("<?")) {
            if ((end = t.find("?>", lt + 2)) == std::string_view::npos) return false;
            at = end + 2;
        } else if (tag.starts_with("<!--")) {
            // Searching from behind the opening mark keeps "<!-->" from being closed by its own
            // dashes.
            if ((end = t.find("-->", lt + 4)) == std::string_view::npos) return false;
            at = end + 3;
        } else if (tag.starts_with("<![CDATA[")) {
            if (open.empty() || (end = t.find("]]>", lt + 9)) == std::string_view::npos) return false;
            at = end + 3;
        } else if (tag.starts_with("<!")) {
            if (!open.empty() || rootEnded || (end = t.find('>', lt + 2)) == std::string_view::npos)
                return false;
            at = end + 1;
        } else if (tag.starts_with("</")) {
            if ((end = t.find('>', lt + 2)) == std::string_view::npos) return false;
            // Blanks around the name are dropped, so "</a >" closes "<a>".
            if (open.empty() || open.back() != trimmed(t.substr(lt + 2, end - lt - 2))) return false;
            open.pop_back();
            rootEnded = open.empty();
            at = end + 1;
        } else {
            if (open.empty() && rootEnded) return false;  // a second root
            size_t nameEnd = lt + 1;
            while (nameEnd < t.size() && kBlanks.find(t[nameEnd]) == std::string_view::npos &&
                   t[nameEnd] != '/' && t[nameEnd] != '>')
                ++nameEnd;
            const std::string_view name = t.substr(lt + 1, nameEnd - lt - 1);
            if (name.empty()) return false;
            // The tag ends at the first ">" outside its attribute values.
            char quote = 0;
            // In <a b="x>y"> the ">" after x lies within quotes and is passed over. A "<" outside
            // quotes, or the end of the text, means that the tag was cut off.
            for (end = nameEnd; end < t.size(); ++end) {
                const char c = t[end];
                if (quote != 0) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '<') {
                    return false;
                } else if (c == '>') {
                    break;
                }
            }
            if (end >= t.size()) return false;
            // A self-closing element never enters the stack; as the root it completes the document
            // by itself.
            if (t[end - 1] == '/')
                rootEnded = rootEnded || open.empty();
            else
                open.push_back(name);
            at = end + 1;
        }
    }
    // An empty text fails here, as no root has ended.
    return rootEnded && open.empty();
}

PackageRead readPackageBack(std::FILE* file) {
    // The reader works on the descriptor and cannot see bytes still held in the stream's buffer.
    if (std::fflush(file) != 0) return systemFailure(errno);
        // The reader takes a descriptor of its own, and closes it.
#ifdef _WIN32
    const int fd = ::_dup(::_fileno(file));
#else
    // The duplicate shares its file offset with the original, so the position of the caller's
    // stream may have moved afterwards.
    const int fd = ::dup(::fileno(file));
#endif
    if (fd < 0) return systemFailure(errno);
    int code = 0;
    // Cleared so that an older error number is not taken for the cause of a failed open.
    errno = 0;
    zip_t* opened = zip_fdopen(fd, ZIP_CHECKCONS, &code);
    if (!opened) {
        // errno is picked up before the descriptor is closed, as closing may overwrite it. A
        // failed zip_fdopen leaves the descriptor to the caller.
        const int why = code == ZIP_ER_READ ? errno : 0;
#ifdef _WIN32
        ::_close(fd);
#else
        ::close(fd);
#endif
        return unreadable(zipError(code), why);
    }
    // zip_discard closes the archive without writing to it, on every way out of the function.
    const std::unique_ptr<zip_t, void (*)(zip_t*)> zip(opened, zip_discard);
    PackageRead read;
    std::vector<char> chunk(1 << 16);
    const zip_int64_t parts = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < parts; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), index, 0, &st) != 0) return unreadable(zip_strerror(zip.get()));
        const std::string name = (st.valid & ZIP_STAT_NAME) != 0 ? st.name : std::to_string(i);
        zip_file_t* part = zip_fopen_index(zip.get(), index, 0);
        if (!part) return unreadable(name + ": " + zip_strerror(zip.get()));
        const bool xml = isXmlPart(name);
        std::string text;
        uint64_t size = 0;
        uLong crc = crc32(0L, Z_NULL, 0);
        zip_int64_t got = 0;
        while ((got = zip_fread(part, chunk.data(), chunk.size())) > 0) {
            size += static_cast<uint64_t>(got);
            crc = crc32_z(crc, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<z_size_t>(got));
            if (xml) text.append(chunk.data(), static_cast<size_t>(got));
        }
        // The error text belongs to the open part, so it is copied before zip_fclose.
        const std::string failed = got < 0 ? zip_file_strerror(part) : std::string();
        zip_fclose(part);
        if (got < 0) return unreadable(name + ": " + failed);
        if (size != st.size || crc != st.crc) return unreadable(name + ": " + zipError(ZIP_ER_CRC));
        read.partBytes += size;
        // Only the first cut part is named. The loop goes on because a later unreadable part
        // outranks it: that return replaces the whole result.
        if (xml && read.result == PackageRead::Whole && !wholeXml(text)) {
            read.result = PackageRead::PartCut;
            read.what = name + " is cut short";
        }
    }
    return read;
}
}  // namespace Excel
