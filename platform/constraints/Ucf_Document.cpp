// The lossless document: segments of raw text and statements; a statement is written back
// as it stood unless one of its constraints was edited, removed or disabled.
#include "Ucf/Ucf_Document.h"
#include "Cs_Text.h"
#include "Port/RegularFile.h"
#include "Ucf_Parser.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string_view>
#include <utility>

// Watches its own constraints, so that the document learns of an edit when it happens.
struct Ucf_Document::Statement final : Cs_ChangeObserver {
    using Attribute = Ucf::ParsedAttribute;
    Statement(Ucf_Document& document, std::size_t segment) : document(document), segment(segment) {}

    Ucf_Document& document;
    std::size_t segment; // its index in the document's segments, which never moves
    // The statement as read, which its prefix and attribute pieces lie in; it is the text of
    // the constraints' source, kept as long as the document. Empty for added statements.
    std::string_view written;
    Ucf::TextPiece prefix;
    bool global = false;
    std::vector<Attribute> attributes;
    // Texts few statements have, kept apart so that the many without cost a pointer.
    struct Rare {
        // The comment that ended the statement's line (blanks before it included), which
        // stays on that line whatever becomes of the statement.
        std::string trailer;
        // The statement as last saved, once a save rewrote it: written then lies in it.
        std::string basis;
    };
    std::unique_ptr<Rare> rare;
    Rare& Rarely() {
        if (!rare)
            rare = std::make_unique<Rare>();
        return *rare;
    }
    std::string_view Trailer() const { return rare ? std::string_view(rare->trailer) : ""; }

    // Whether a save would write something else than the file holds: a constraint disabled
    // and enabled again writes back what was read.
    bool Changed() const {
        for (const auto& a : attributes)
            if (a.removed || a.constraint->IsEdited() ||
                a.constraint->IsEnabled() != a.storedEnabled)
                return true;
        return false;
    }
    bool LacksSemicolon() const { return !written.empty() && written.back() != ';'; }
    void Watch(Cs_Constraint& constraint) { constraint.SetChangeObserver(this); }
    void ConstraintChanged(const Cs_Constraint&) override { document.Touch(segment); }

    // The new text of an edited attribute: a global statement is rewritten whole, with its
    // keyword (CONFIG) where it has one.
    std::string EditedText(const Cs_Constraint& c) const {
        if (!global)
            return c.FormatAttribute();
        std::string text = c.GetFormattedString("UCF");
        text.pop_back();
        return text;
    }

    // Where an enabled attribute's text stands in the statement's enabled text.
    struct Placed {
        bool kept = false;
        std::size_t begin = 0;
        std::size_t length = 0;
    };
    // The statement with its enabled attributes, ";" included; "" when none is. Every byte
    // that is not an edited attribute's stays as written: the object part, each unedited
    // attribute, the separators beside them and what stands before the ";". Taking an
    // attribute out takes the separator after it (before it, for the last).
    std::string EnabledText(std::vector<Placed>* placed) const {
        if (placed)
            placed->assign(attributes.size(), Placed());
        const auto kept = [](const Attribute& a) {
            return !a.removed && a.constraint->IsEnabled();
        };
        std::ptrdiff_t firstRange = -1, lastRange = -1;
        for (std::size_t i = 0; i < attributes.size(); ++i)
            if (attributes[i].text.IsRange()) {
                if (firstRange < 0)
                    firstRange = static_cast<std::ptrdiff_t>(i);
                lastRange = static_cast<std::ptrdiff_t>(i);
            }
        std::string text;
        std::ptrdiff_t previous = -1;
        for (std::size_t i = 0; i < attributes.size(); ++i) {
            const Attribute& a = attributes[i];
            const auto index = static_cast<std::ptrdiff_t>(i);
            if (kept(a)) {
                if (previous < 0) {
                    const std::string_view object = prefix.In(written);
                    text = firstRange >= 0
                               ? std::string(written.substr(
                                     0, attributes[std::size_t(firstRange)].text.Begin()))
                           : global || object.empty() ? std::string()
                                                      : std::string(object) + " ";
                } else if (a.text.IsRange() && attributes[std::size_t(previous)].text.IsRange()) {
                    // The separator that followed the previous one: a column of "|" stays.
                    std::size_t next = std::size_t(previous) + 1;
                    while (!attributes[next].text.IsRange())
                        ++next;
                    const std::size_t from = attributes[std::size_t(previous)].text.End();
                    text += written.substr(from, attributes[next].text.Begin() - from);
                } else {
                    text += " | ";
                }
                const std::string piece = a.constraint->IsEdited()
                                              ? EditedText(*a.constraint)
                                              : std::string(a.text.In(written));
                if (placed)
                    (*placed)[i] = Placed{true, text.size(), piece.size()};
                text += piece;
                previous = index;
            }
        }
        if (previous < 0)
            return std::string();
        if (lastRange >= 0)
            text += written.substr(attributes[std::size_t(lastRange)].text.End());
        // Statement text read without its ";" gets one.
        if (text.back() != ';')
            text += ';';
        return text;
    }
};

// The text of every segment stands in saved_, one after the other, so that writing what
// nobody edited is copying a range of it.
struct Ucf_Document::Segment {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::unique_ptr<Statement> statement; // null for blank space, comments and unread text
    bool touched = false;                 // edited or removed from since the last save
    // The stored statement ends in a disabled line, which a statement after it must not join.
    bool endsDisabled = false;
    // Statement text, read or kept as written, without its ";": a save that writes edits ends
    // it with one, so that nothing taken away after it joins the two. Noted here, so that a
    // save passes over the statements nobody touched without looking into them.
    bool unfinished = false;
};

namespace {
constexpr const char* kDisabledMarker = "#DISABLED# ";
constexpr std::size_t kDisabledMarkerLength = 11;
} // namespace

std::string Ucf_Diagnostic::Format() const {
    return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
           (severity == Severity::Error ? "error" : "warning") + ": " + text;
}

// Walks the text once, cutting it into comments, blank space and statements.
namespace {

struct StatementScan {
    std::size_t end;       // the ";" or "#" outside quotes, or the end of the text
    bool quoted;           // a quote is still open at the end
    std::size_t lastQuote; // where the last quote stands
    std::size_t nul;       // where the first NUL byte before the end stands, or npos
};

// The bytes a statement scan must stop at; every other byte is passed over at once.
struct ScanStops {
    bool stop[256] = {};
    ScanStops() {
        for (unsigned char c : {'"', ';', '#', '/', '\0'})
            stop[c] = true;
    }
};
const ScanStops kScanStops;

bool StartsComment(std::string_view text, std::size_t at) {
    return at < text.size() &&
           (text[at] == '#' || (text[at] == '/' && at + 1 < text.size() && text[at + 1] == '/'));
}

// A statement runs to its ";"; a "#" or "//" outside quotes starts a comment instead.
StatementScan ScanStatement(const std::string& text, std::size_t from) {
    StatementScan scan{from, false, 0, std::string::npos};
    for (; scan.end < text.size(); ++scan.end) {
        const char c = text[scan.end];
        if (!kScanStops.stop[static_cast<unsigned char>(c)])
            continue;
        if (c == '/') {
            if (!scan.quoted && StartsComment(text, scan.end))
                break;
        } else if (c == '"') {
            scan.quoted = !scan.quoted;
            scan.lastQuote = scan.end;
        } else if (c == '\0') {
            scan.nul = std::min(scan.nul, scan.end);
        } else if (!scan.quoted) {
            break;
        }
    }
    return scan;
}

bool EndsInDisabledLine(std::string_view text) {
    // Most statements hold no '#' at all, and a fast search for one spares them the walk back
    // to their last line.
    if (std::memchr(text.data(), '#', text.size()) == nullptr)
        return false;
    const auto newline = text.rfind('\n');
    const std::size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
    return text.compare(lineStart, kDisabledMarkerLength, kDisabledMarker) == 0;
}

} // namespace

namespace {

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

bool IsPlainTextByte(unsigned char c) {
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c < 0x7F);
}

// UTF-16 shows in its byte-order mark, or in a NUL beside every ASCII character of its start.
// Only printable characters count: a NUL and a control byte in a comment are no UTF-16.
bool IsUtf16(const std::string& text) {
    if (text.size() < 2)
        return false;
    const auto b0 = static_cast<unsigned char>(text[0]), b1 = static_cast<unsigned char>(text[1]);
    if ((b0 == 0xFF && b1 == 0xFE) || (b0 == 0xFE && b1 == 0xFF))
        return true;
    if (text.size() < 4 || (b0 == 0) == (b1 == 0))
        return false;
    const std::size_t nul = b0 == 0 ? 0 : 1; // big or little end first
    const std::size_t checked = std::min<std::size_t>(text.size(), 16) & ~std::size_t(1);
    for (std::size_t i = 0; i < checked; i += 2)
        if (text[i + nul] != 0 || !IsPlainTextByte(static_cast<unsigned char>(text[i + 1 - nul])))
            return false;
    return true;
}

// The words a statement begins with: a line that begins with one after statement text
// without its ";" most likely starts a statement of its own.
bool IsStatementKeyword(std::string_view word) {
    for (std::string_view keyword :
         {"NET", "INST", "PIN", "TIMESPEC", "TIMEGRP", "CONFIG", "OFFSET", "TEMPERATURE", "VOLTAGE",
          "AREA_GROUP", "SYSTEM_JITTER"})
        if (CsText::SameIgnoringCase(word, keyword))
            return true;
    return false;
}

bool IsBareByte(char c) {
    return c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != ';' && c != '#' && c != '|' &&
           c != '=' && c != '"';
}

bool IsBlankByte(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where statement text that runs onto a line beginning with a statement keyword was
// meant to end: where the two read as statements each on its own and not as one, or, when
// the whole does not read, where either of the two does; npos when it reads as one statement.
std::size_t StatementCut(const std::string& text, std::size_t start, std::size_t end) {
    if (std::memchr(text.data() + start, '\n', end - start) == nullptr)
        return std::string::npos;
    std::vector<std::size_t> lines; // where each line that begins with a keyword begins
    bool quoted = false;
    for (std::size_t i = start; i < end; ++i) {
        const char c = text[i];
        quoted = quoted != (c == '"');
        if (c != '\n' || quoted)
            continue;
        std::size_t word = i + 1;
        while (word < end && (text[word] == ' ' || text[word] == '\t'))
            ++word;
        std::size_t wordEnd = word;
        while (wordEnd < end && IsBareByte(text[wordEnd]))
            ++wordEnd;
        if (IsStatementKeyword(std::string_view(text).substr(word, wordEnd - word)))
            lines.push_back(word);
    }
    if (lines.empty())
        return std::string::npos;
    std::vector<Ucf::Token> tokens;
    const auto known = [&](std::size_t from, std::size_t to) {
        return Ucf::ParseStatement(text.substr(from, to - from), tokens).known;
    };
    const bool whole = known(start, end);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::size_t next = k + 1 < lines.size() ? lines[k + 1] : end;
        const bool after = known(lines[k], next);
        if (whole ? after && known(start, lines[k]) : after || known(start, lines[k])) {
            std::size_t cut = lines[k];
            while (cut > start && IsBlankByte(text[cut - 1]))
                --cut;
            return cut;
        }
    }
    return std::string::npos;
}

} // namespace

class Ucf_Document::Reader {
public:
    Reader(Ucf_Document& doc, const std::string& text, std::vector<Ucf_Diagnostic>& diagnostics)
        : doc_(doc), text_(text), diagnostics_(diagnostics) {}

    bool Run() {
        if (IsUtf16(text_))
            return Fail(0, "the file is in UTF-16; save it as UTF-8 (or plain ASCII) and open it "
                           "again");
        // A byte-order mark stays in front of the first statement, as blank space would.
        if (text_.compare(0, 3, kByteOrderMark) == 0)
            pos_ = firstLineStart_ = lineStart_ = countedTo_ = 3;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\0')
                return Fail(pos_, "NUL byte in the file");
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++pos_;
            } else if (StartsComment(text_, pos_)) {
                ReadComment();
            } else if (!ReadStatement()) {
                return false;
            }
        }
        Flush(text_.size());
        return true;
    }

private:
    // What stands between the last segment and upTo is kept as it is.
    void Flush(std::size_t upTo) {
        if (upTo > segmentStart_)
            doc_.segments_.push_back(Segment{segmentStart_, upTo - segmentStart_, nullptr});
        segmentStart_ = upTo;
    }

    // Statement text kept as written that ends without its ";" at end.
    void KeepUnfinished(std::size_t start, std::size_t end) {
        Flush(start);
        Flush(end);
        doc_.segments_.back().unfinished = true;
    }

    // end: where the statement's text ends; trailerEnd: where the comment of its line ends,
    // when one follows it.
    void AddStatement(std::size_t start, std::size_t end, Ucf::ParsedStatement&& parsed,
                      std::string source, bool enabled, std::size_t trailerEnd = 0) {
        int line = 0, column = 0;
        LineColumn(start, line, column);
        Flush(start);
        auto statement = Build(std::move(parsed), std::move(source), line, column, enabled);
        if (trailerEnd > end) {
            statement->Rarely().trailer.assign(text_, end, trailerEnd - end);
            end = trailerEnd;
        }
        doc_.segments_.push_back(Segment{start, end - start, std::move(statement)});
        doc_.segments_.back().endsDisabled =
            EndsInDisabledLine(std::string_view(text_).substr(start, end - start));
        doc_.segments_.back().unfinished = doc_.segments_.back().statement->LacksSemicolon();
        segmentStart_ = end;
    }

    // Positions are asked for in increasing order, so counting resumes where it stopped.
    void LineColumn(std::size_t at, int& line, int& column) {
        if (at < countedTo_) {
            countedTo_ = firstLineStart_;
            lines_ = 1;
            lineStart_ = firstLineStart_;
        }
        const std::size_t stop = std::min(at, text_.size());
        const char* const base = text_.data();
        while (countedTo_ < stop) {
            const void* newline = std::memchr(base + countedTo_, '\n', stop - countedTo_);
            if (!newline) {
                countedTo_ = stop;
                break;
            }
            countedTo_ = std::size_t(static_cast<const char*>(newline) - base) + 1;
            ++lines_;
            lineStart_ = countedTo_;
        }
        line = lines_;
        column = static_cast<int>(at - lineStart_) + 1;
    }

    void Report(std::size_t at, Ucf_Diagnostic::Severity severity, const std::string& what) {
        Ucf_Diagnostic d;
        d.file = doc_.path_;
        LineColumn(at, d.line, d.column);
        d.severity = severity;
        d.text = what;
        diagnostics_.push_back(d);
    }

    bool Fail(std::size_t at, const std::string& what) {
        Report(at, Ucf_Diagnostic::Severity::Error, what);
        return false;
    }

    void ReadComment() {
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string::npos)
            end = text_.size();
        std::size_t contentEnd = end;
        if (contentEnd > pos_ && text_[contentEnd - 1] == '\r')
            --contentEnd;
        const std::string line = text_.substr(pos_, contentEnd - pos_);
        const bool afterUnfinished = std::exchange(unfinished_, false);
        if (line.compare(0, kDisabledMarkerLength, kDisabledMarker) == 0 &&
            AddDisabled(line, afterUnfinished))
            return;
        pos_ = contentEnd;
    }

    // Where the statement of a disabled line ends, ";" included; npos when the line is a
    // plain comment. A comment may follow the statement: the line it came from had one.
    static std::size_t DisabledStatementEnd(const std::string& body) {
        const std::size_t i = ScanStatement(body, 0).end;
        if (i >= body.size() || body[i] != ';')
            return std::string::npos;
        const std::size_t rest = body.find_first_not_of(" \t", i + 1);
        return rest == std::string::npos || StartsComment(body, rest) ? i + 1 : std::string::npos;
    }

    // A disabled constraint written by an earlier save: the statement after the marker.
    // afterUnfinished: the line follows statement text without its ";".
    bool AddDisabled(const std::string& line, bool afterUnfinished) {
        const std::string body = line.substr(kDisabledMarkerLength);
        const std::size_t end = DisabledStatementEnd(body);
        // A NUL is fine in a comment but refused in a statement: enabled, this one would not read.
        if (end == std::string::npos || body.find('\0', 0) < end)
            return false;
        if (afterUnfinished && JoinsUnfinished(body.substr(0, end - 1)))
            return false;
        Ucf::ParsedStatement parsed = Ucf::ParseStatement(body.substr(0, end - 1), tokens_);
        if (!parsed.known)
            return false;
        const std::size_t start = pos_;
        pos_ += kDisabledMarkerLength + end;
        AddStatement(start, pos_, std::move(parsed), body.substr(0, end), false);
        return true;
    }

    std::unique_ptr<Statement> Build(Ucf::ParsedStatement&& parsed, std::string source, int line,
                                     int column, bool enabled) {
        auto statement = std::make_unique<Statement>(doc_, doc_.segments_.size());
        statement->prefix = std::move(parsed.prefix);
        statement->global = parsed.global;
        // One source for the whole statement: a copy of its text per attribute would make a
        // statement of many attributes cost their number times its length.
        const Cs_ConstraintSourceInfo* shared = doc_.MakeSource(std::move(source), line, column);
        statement->written = shared->GetAttrib(Cs_ConstraintSourceInfo::SRC_TEXT);
        statement->attributes = std::move(parsed.attributes);
        for (auto& a : statement->attributes) {
            a.storedEnabled = enabled;
            if (!enabled)
                a.constraint->SetEnabled(false);
            a.constraint->SetSourceInfo(shared);
            a.constraint->ClearChanged();
            statement->Watch(*a.constraint);
        }
        return statement;
    }

    // From the first keyword to the ";" outside quotes.
    bool ReadStatement() {
        const std::size_t start = pos_;
        const StatementScan scan = ScanStatement(text_, start);
        std::size_t i = scan.end;
        if (scan.nul != std::string::npos)
            return Fail(scan.nul, "NUL byte in the file");
        if (scan.quoted)
            return Fail(OpeningOfUnclosedQuote(start, scan.lastQuote), "a quote that never closes");
        const std::size_t cut = MissingSemicolon(start, i);
        if (cut != std::string::npos)
            return ReadUnfinished(start, cut);
        if (i >= text_.size() || text_[i] != ';')
            return ReadWithoutSemicolon(start, i);
        // Room for the ";" too: once read, the same string becomes the statement's source.
        std::string body;
        body.reserve(i + 1 - start);
        body.assign(text_, start, i - start);
        pos_ = i + 1;
        Ucf::ParsedStatement parsed = Ucf::ParseStatement(body, tokens_);
        if (!parsed.known) {
            Report(start + parsed.problemAt, Ucf_Diagnostic::Severity::Warning,
                   parsed.problem + "; the statement is kept as written");
            return true;
        }
        body += ';';
        AddStatement(start, pos_, std::move(parsed), std::move(body), true, TrailerEnd(pos_));
        return true;
    }

    // Statement text that a comment or the end of the file ends before its ";" (at end).
    bool ReadWithoutSemicolon(std::size_t start, std::size_t end) {
        std::size_t last = end;
        while (last > start && IsBlankByte(text_[last - 1]))
            --last;
        pos_ = end;
        std::string body = text_.substr(start, last - start);
        Ucf::ParsedStatement parsed = Ucf::ParseStatement(body, tokens_);
        // A disabled mark on the statement's own line ends that text: enabled, the constraint
        // would join it, so there it is a plain comment. On a later line it stands apart,
        // since a statement that begins a line after unfinished text is read on its own.
        unfinished_ = true;
        unfinishedSameLine_ = std::memchr(text_.data() + last, '\n', end - last) == nullptr;
        unfinishedKnown_ = parsed.known;
        unfinishedStart_ = start;
        unfinishedEnd_ = last;
        // Before a disabled mark on its line the text stays as written: read and then edited,
        // it would leave the mark at a line's start, where it reads as a disabled constraint.
        if (unfinishedSameLine_ &&
            text_.compare(end, kDisabledMarkerLength, kDisabledMarker) == 0) {
            unfinishedKnown_ = false;
            Report(last, Ucf_Diagnostic::Severity::Warning,
                   "missing ';' at the end of the statement; the statement is kept as written");
            return true;
        }
        if (parsed.known) {
            AddStatement(start, last, std::move(parsed), std::move(body), true);
            Report(last, Ucf_Diagnostic::Severity::Warning,
                   "missing ';' at the end of the statement");
            return true;
        }
        KeepUnfinished(start, last);
        Report(start + parsed.problemAt, Ucf_Diagnostic::Severity::Warning,
               parsed.problem + "; the statement is kept as written");
        Report(last, Ucf_Diagnostic::Severity::Warning, "missing ';' at the end of the statement");
        return true;
    }

    // Whether a disabled statement after unfinished statement text would join that text
    // once enabled, instead of reading as a statement of its own: then it is a plain comment.
    // On the text's own line it always would; on a later line only when the two read as one
    // statement and the text alone does not.
    bool JoinsUnfinished(const std::string& statement) {
        if (unfinishedSameLine_)
            return true;
        if (unfinishedKnown_)
            return false;
        const std::string joined =
            text_.substr(unfinishedStart_, unfinishedEnd_ - unfinishedStart_) + "\n" + statement;
        return Ucf::ParseStatement(joined, tokens_).known;
    }

    // The comment after a statement on its line, up to the line's end; from when there is
    // none. A disabled mark there is a statement of its own, not a comment.
    std::size_t TrailerEnd(std::size_t from) const {
        std::size_t j = from;
        while (j < text_.size() && (text_[j] == ' ' || text_[j] == '\t'))
            ++j;
        if (!StartsComment(text_, j) ||
            text_.compare(j, kDisabledMarkerLength, kDisabledMarker) == 0)
            return from;
        std::size_t end = text_.find('\n', j);
        if (end == std::string::npos)
            end = text_.size();
        if (end > j && text_[end - 1] == '\r')
            --end;
        return end;
    }

    // The quote the user left open: the first whose name runs over a line break, since no
    // name may; else the last one, which nothing closes.
    std::size_t OpeningOfUnclosedQuote(std::size_t from, std::size_t last) const {
        for (std::size_t i = from;;) {
            const std::size_t open = text_.find('"', i);
            if (open == std::string::npos || open >= last)
                return last;
            const std::size_t close = text_.find('"', open + 1);
            if (close == std::string::npos ||
                std::memchr(text_.data() + open, '\n', close - open) != nullptr)
                return open;
            i = close + 1;
        }
    }

    std::size_t MissingSemicolon(std::size_t start, std::size_t end) const {
        return StatementCut(text_, start, end);
    }

    // Statement text without its ";", up to end, with the next statement on a later line.
    // Positions are reported in increasing order, as LineColumn counts best.
    bool ReadUnfinished(std::size_t start, std::size_t end) {
        std::string body = text_.substr(start, end - start);
        pos_ = end;
        Ucf::ParsedStatement parsed = Ucf::ParseStatement(body, tokens_);
        if (parsed.known) {
            AddStatement(start, end, std::move(parsed), std::move(body), true);
        } else {
            KeepUnfinished(start, end);
            Report(start + parsed.problemAt, Ucf_Diagnostic::Severity::Warning,
                   parsed.problem + "; the statement is kept as written");
        }
        const std::size_t next = text_.find_first_not_of(" \t\r\n", end);
        int line = 0, column = 0;
        LineColumn(end, line, column);
        line +=
            static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(end),
                                        text_.begin() + static_cast<std::ptrdiff_t>(next), '\n'));
        Report(end, Ucf_Diagnostic::Severity::Warning,
               "missing ';' before line " + std::to_string(line) +
                   ": the statement ends here and the next begins on that line");
        return true;
    }

    Ucf_Document& doc_;
    const std::string& text_;
    std::vector<Ucf_Diagnostic>& diagnostics_;
    std::size_t pos_ = 0;
    std::size_t segmentStart_ = 0; // where the last segment ended
    std::vector<Ucf::Token> tokens_;
    bool unfinished_ = false;         // the last statement text found no ";" before a comment
    bool unfinishedSameLine_ = false; // and the comment stands on its last line
    bool unfinishedKnown_ = false;    // and it reads as a statement
    std::size_t unfinishedStart_ = 0;
    std::size_t unfinishedEnd_ = 0;
    std::size_t countedTo_ = 0;
    int lines_ = 1;
    std::size_t lineStart_ = 0;
    std::size_t firstLineStart_ = 0; // after a byte-order mark, which no column counts
};

// Added constraints have no statement until the next save; their edits still count.
struct Ucf_Document::AddedWatch final : Cs_ChangeObserver {
    explicit AddedWatch(Ucf_Document& document) : document(document) {}
    void ConstraintChanged(const Cs_Constraint&) override { document.Notify(); }
    Ucf_Document& document;
};

Ucf_Document::Ucf_Document(const std::string& path)
    : path_(path), file_(std::make_unique<Cs_SourceFile>(path)),
      addedWatch_(std::make_unique<AddedWatch>(*this)) {}

Ucf_Document::~Ucf_Document() = default;

std::unique_ptr<Ucf_Document> Ucf_Document::Empty(const std::string& path) {
    return std::unique_ptr<Ucf_Document>(new Ucf_Document(path));
}

std::unique_ptr<Ucf_Document> Ucf_Document::Parse(const std::string& path, std::string text,
                                                  std::vector<Ucf_Diagnostic>& diagnostics) {
    std::unique_ptr<Ucf_Document> doc(new Ucf_Document(path));
    doc->crlf_ = text.find("\r\n") != std::string::npos;
    Reader reader(*doc, text, diagnostics);
    if (!reader.Run())
        return nullptr;
    doc->saved_ = std::move(text);
    return doc;
}

std::unique_ptr<Ucf_Document> Ucf_Document::Read(const std::string& path,
                                                 std::vector<Ucf_Diagnostic>& diagnostics) {
    std::string text;
    std::string reason;
    if (!Port::RegularFile::ReadText(path, "constraints file", text, reason)) {
        Ucf_Diagnostic d;
        d.file = path;
        d.severity = Ucf_Diagnostic::Severity::Error;
        d.text = reason;
        diagnostics.push_back(d);
        return nullptr;
    }
    return Parse(path, std::move(text), diagnostics);
}

const Cs_ConstraintSourceInfo* Ucf_Document::MakeSource(std::string text, int line, int column) {
    sources_.emplace_back(Cs_ConstraintSourceInfo::SRC_UCF, file_.get(), std::move(text), line,
                          column);
    return &sources_.back();
}

std::vector<Cs_Constraint*> Ucf_Document::GetConstraints() const {
    std::vector<Cs_Constraint*> all;
    for (const auto& s : segments_)
        if (s.statement)
            for (const auto& a : s.statement->attributes)
                if (!a.removed)
                    all.push_back(a.constraint.get());
    for (const auto& c : added_)
        all.push_back(c.get());
    return all;
}

Cs_Constraint* Ucf_Document::Add(std::unique_ptr<Cs_Constraint> constraint) {
    Cs_Constraint* c = constraint.get();
    if (!c)
        return nullptr;
    c->SetSourceInfo(MakeSource(c->GetFormattedString("UCF"), 0, 0));
    added_.push_back(std::move(constraint));
    c->SetChangeObserver(addedWatch_.get());
    Notify();
    return c;
}

bool Ucf_Document::Contains(const Cs_Constraint* constraint) const {
    for (const auto& c : added_)
        if (c.get() == constraint)
            return true;
    for (const auto& seg : segments_)
        if (seg.statement)
            for (const auto& a : seg.statement->attributes)
                if (!a.removed && a.constraint.get() == constraint)
                    return true;
    return false;
}

bool Ucf_Document::Remove(const Cs_Constraint* constraint) {
    for (auto it = added_.begin(); it != added_.end(); ++it)
        if (it->get() == constraint) {
            (*it)->SetChangeObserver(nullptr);
            removed_.push_back(std::move(*it));
            added_.erase(it);
            Notify();
            return true;
        }
    for (auto& s : segments_)
        if (s.statement)
            for (auto& a : s.statement->attributes)
                if (!a.removed && a.constraint.get() == constraint) {
                    // The object stays alive until the document goes: callers may still
                    // hold the pointer.
                    a.removed = true;
                    Touch(s.statement->segment);
                    return true;
                }
    return false;
}

void Ucf_Document::Touch(std::size_t segment) {
    Segment& seg = segments_[segment];
    if (!seg.touched) {
        seg.touched = true;
        touched_.push_back(segment);
    }
    Notify();
}

void Ucf_Document::Notify() const {
    if (listener_)
        listener_();
}

std::string_view Ucf_Document::Stored(const Segment& segment) const {
    return std::string_view(saved_).substr(segment.offset, segment.length);
}

void Ucf_Document::NoteEnding(Segment& segment) const {
    segment.endsDisabled = segment.statement && EndsInDisabledLine(Stored(segment));
}

bool Ucf_Document::IsDirty() const {
    if (!added_.empty())
        return true;
    for (const std::size_t i : touched_)
        if (segments_[i].statement && segments_[i].statement->Changed())
            return true;
    return false;
}

namespace {

// The statement with each line break outside quotes, and the blanks around it, as one blank.
std::string OnOneLine(const std::string& statement) {
    std::string line;
    bool quoted = false;
    for (std::size_t i = 0; i < statement.size(); ++i) {
        const char c = statement[i];
        quoted = quoted != (c == '"');
        if (quoted || (c != '\n' && c != '\r')) {
            line += c;
            continue;
        }
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        while (i + 1 < statement.size() && IsBlankByte(statement[i + 1]))
            ++i;
        line += ' ';
    }
    return line;
}

} // namespace

std::string Ucf_Document::RenderStatement(const Statement& s) const {
    std::string enabled = s.EnabledText(nullptr);
    // What is left of an edited statement may read as two, split at a line that begins with a
    // keyword, where the whole read as one: then it is written on one line.
    const std::size_t end =
        !enabled.empty() && enabled.back() == ';' ? enabled.size() - 1 : enabled.size();
    if (StatementCut(enabled, 0, end) != std::string::npos)
        enabled = OnOneLine(enabled);
    std::vector<std::string> disabled;
    for (const auto& a : s.attributes)
        if (!a.removed && !a.constraint->IsEnabled())
            disabled.push_back(kDisabledMarker + a.constraint->GetFormattedString("UCF"));
    // The comment of the statement's line stays on that line, after what is left of it.
    std::string text;
    if (!enabled.empty()) {
        text = enabled + std::string(s.Trailer());
    } else if (!disabled.empty()) {
        text = disabled.front() + std::string(s.Trailer());
        disabled.erase(disabled.begin());
    } else {
        return std::string(s.Trailer());
    }
    for (const std::string& line : disabled)
        text += LineEnding() + line;
    return text;
}

static bool StartsWithLineEnd(std::string_view text) {
    return text.compare(0, 1, "\n") == 0 || text.compare(0, 2, "\r\n") == 0;
}

// What a save writes, with the new text of only those segments whose piece differs from
// what they hold: a statement nobody touched costs one copy into the text and nothing more.
struct Ucf_Document::Rendering {
    std::string text;
    std::vector<std::pair<std::size_t, std::string>> pieces; // by segment index, in order
    std::string tail;                                        // the added constraints' lines
};

namespace {
// Appends each segment's piece to one text; the last piece can still be cut at its end.
class PieceWriter {
public:
    PieceWriter(std::string& text, std::vector<std::pair<std::size_t, std::string>>& pieces)
        : text_(text), pieces_(pieces) {}

    // Pieces that follow each other in memory, as unedited segments of the saved text do, are
    // copied in one go.
    void Append(std::size_t segment, std::string_view piece, bool differs) {
        lastStart_ = text_.size() + run_.size();
        lastSegment_ = segment;
        if (!differs && run_.data() + run_.size() == piece.data()) {
            run_ = std::string_view(run_.data(), run_.size() + piece.size());
            return;
        }
        Flush();
        if (!differs) {
            run_ = piece;
            return;
        }
        text_.append(piece);
        pieces_.emplace_back(segment, std::string(piece));
    }
    void Flush() {
        text_.append(run_);
        run_ = {};
    }
    bool HasLast() const { return lastSegment_ != kNone; }
    std::string_view Last() {
        Flush();
        return std::string_view(text_).substr(lastStart_);
    }
    // Keeps the first keep bytes of the last piece and puts ending after them.
    void EndLast(std::size_t keep, std::string_view ending) {
        if (keep == Last().size() && ending.empty())
            return;
        text_.resize(lastStart_ + keep);
        text_.append(ending);
        if (!pieces_.empty() && pieces_.back().first == lastSegment_)
            pieces_.back().second = text_.substr(lastStart_);
        else
            pieces_.emplace_back(lastSegment_, text_.substr(lastStart_));
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::string& text_;
    std::vector<std::pair<std::size_t, std::string>>& pieces_;
    std::string_view run_; // copied pieces not yet appended
    std::size_t lastStart_ = 0;
    std::size_t lastSegment_ = kNone;
};
} // namespace

Ucf_Document::Rendering Ucf_Document::Rendered(std::string buffer) const {
    Rendering out;
    out.text = std::move(buffer);
    out.text.clear();
    out.text.reserve(saved_.size() + 4096);
    PieceWriter writer(out.text, out.pieces);
    bool dropLineEnd = false;
    // A disabled line is a comment to its end: a statement after it must move to a new line.
    bool breakLine = false;
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const Segment& seg = segments_[i];
        if (!seg.statement && !seg.unfinished && !dropLineEnd && !breakLine) {
            writer.Append(i, Stored(seg), false);
            continue;
        }
        if (!seg.statement) {
            std::string_view raw = Stored(seg);
            std::string moved;
            bool differs = false;
            auto first = raw.find_first_not_of(" \t");
            if (dropLineEnd && first != std::string_view::npos) {
                const std::size_t cut = raw.compare(first, 2, "\r\n") == 0 ? first + 2
                                        : raw[first] == '\n'               ? first + 1
                                                                           : 0;
                raw.remove_prefix(cut);
                differs = cut != 0;
                first = raw.find_first_not_of(" \t"); // what now follows the line before
            }
            if (breakLine && first != std::string_view::npos) {
                // A lone CR ends no line, so only LF and CRLF count as the line's end.
                const bool endsLine = raw[first] == '\n' || raw.compare(first, 2, "\r\n") == 0;
                if (!endsLine && !StartsComment(raw, first)) {
                    moved = LineEnding() + std::string(raw.substr(first));
                    raw = moved;
                    differs = true;
                }
                breakLine = false;
            }
            if (seg.unfinished) {
                moved = std::string(raw) + ';';
                raw = moved;
                differs = true;
            }
            dropLineEnd = false;
            writer.Append(i, raw, differs);
            continue;
        }
        // Only a statement told of an edit is looked at; the rest are copied as they stand.
        // A statement read without its ";" gets one in any save that writes edits: an edit
        // after it (a statement taken away) could else join it to what follows.
        const bool changed = (seg.touched && seg.statement->Changed()) || seg.unfinished;
        const std::string rendered = changed ? RenderStatement(*seg.statement) : std::string();
        const std::string_view text = changed ? std::string_view(rendered) : Stored(seg);
        // The line end goes with what precedes the statement, as a reopen would read it.
        if (breakLine && !text.empty())
            writer.EndLast(writer.Last().find_last_not_of(" \t") + 1, LineEnding());
        if (!text.empty())
            breakLine = changed ? EndsInDisabledLine(text) : seg.endsDisabled;
        dropLineEnd = text.empty();
        if (dropLineEnd && writer.HasLast()) {
            // A statement alone on its line takes its line with it.
            const std::string_view before = writer.Last();
            const auto last = before.find_last_not_of(" \t");
            if (last == std::string_view::npos || before[last] == '\n')
                writer.EndLast(last == std::string_view::npos ? 0 : last + 1, {});
            else
                dropLineEnd = false;
        }
        writer.Append(i, text, changed);
    }
    writer.Flush();
    for (const auto& c : added_) {
        const std::string line = c->IsEnabled() ? c->GetFormattedString("UCF")
                                                : kDisabledMarker + c->GetFormattedString("UCF");
        out.tail += line + LineEnding();
    }
    if (!out.tail.empty() && !out.text.empty() && out.text.back() != '\n')
        out.tail = LineEnding() + out.tail;
    out.text += out.tail;
    return out;
}

std::string Ucf_Document::Render() const {
    if (!IsDirty())
        return saved_;
    return Rendered().text;
}

void Ucf_Document::MarkSaved(Rendering rendering) {
    for (auto& [index, piece] : rendering.pieces) {
        Segment& seg = segments_[index];
        seg.length = piece.size();
        if (seg.statement && (seg.statement->Changed() || seg.unfinished))
            Settle(seg);
        seg.unfinished = false;
    }
    for (const std::size_t i : touched_)
        segments_[i].touched = false;
    touched_.clear();
    std::size_t at = 0;
    for (auto& seg : segments_) {
        seg.offset = at;
        at += seg.length;
    }
    for (const auto& piece : rendering.pieces)
        NoteEnding(segments_[piece.first]);
    AppendAddedAsStatements(rendering.tail, at);
}

// A saved statement holds what it now reads: removed constraints leave it, and the text
// it was saved with becomes the one its attributes lie in; one with nothing left is blank
// space.
void Ucf_Document::Settle(Segment& seg) {
    Statement& s = *seg.statement;
    auto& attrs = s.attributes;
    std::vector<Statement::Placed> placed;
    std::string enabled = s.EnabledText(&placed);
    for (std::size_t i = 0; i < attrs.size(); ++i) {
        Statement::Attribute& a = attrs[i];
        if (a.removed || placed[i].kept)
            continue;
        // A disabled attribute keeps its text for when it is enabled again.
        if (a.constraint->IsEdited())
            a.text.Rewrite(s.EditedText(*a.constraint));
        else if (!enabled.empty() && a.text.IsRange())
            a.text.Rewrite(std::string(a.text.In(s.written)));
    }
    if (!enabled.empty()) {
        if (s.prefix.IsRange())
            s.prefix.Rewrite(std::string(s.prefix.In(s.written)));
        s.Rarely().basis = std::move(enabled);
        s.written = s.rare->basis;
        for (std::size_t i = 0; i < attrs.size(); ++i)
            if (placed[i].kept)
                attrs[i].text = Ucf::TextPiece(placed[i].begin, placed[i].length);
    }
    for (auto it = attrs.begin(); it != attrs.end();) {
        if (it->removed) {
            // Callers may still hold the pointer: it lives as long as the document.
            it->constraint->SetChangeObserver(nullptr);
            removed_.push_back(std::move(it->constraint));
            it = attrs.erase(it);
            continue;
        }
        it->constraint->ClearChanged();
        it->storedEnabled = it->constraint->IsEnabled();
        ++it;
    }
    if (attrs.empty())
        seg.statement.reset();
}

// Added constraints become statements of their own, as a reopen would read them; their
// text is the tail of what was saved, from at.
void Ucf_Document::AppendAddedAsStatements(const std::string& tail, std::size_t at) {
    if (added_.empty())
        return;
    const std::size_t eol = std::string_view(LineEnding()).size();
    const auto push = [&](std::size_t length, std::unique_ptr<Statement> statement) {
        segments_.push_back(Segment{at, length, std::move(statement)});
        NoteEnding(segments_.back());
        at += length;
    };
    if (StartsWithLineEnd(tail))
        push(eol, nullptr);
    for (auto& c : added_) {
        auto statement = std::make_unique<Statement>(*this, segments_.size());
        statement->prefix = Ucf::TextPiece::Own(c->FormatObject());
        statement->global = statement->prefix.In({}).empty();
        const std::size_t length =
            (c->IsEnabled() ? 0 : kDisabledMarkerLength) + c->GetFormattedString("UCF").size();
        c->ClearChanged();
        statement->Watch(*c);
        const bool enabled = c->IsEnabled();
        statement->attributes.push_back(
            {Ucf::TextPiece::Own(c->FormatAttribute()), std::move(c), false, enabled});
        push(length, std::move(statement));
        push(eol, nullptr);
    }
    added_.clear();
}

bool Ucf_Document::Save(std::string& error) {
    // Nothing edited: the bytes as read (or last saved) are written as they are, unless the
    // file holds them already, so that saving an untouched design leaves its files alone.
    if (!IsDirty())
        return Port::RegularFile::Holds(path_, saved_) ||
               Ucf_WriteFileAtomically(path_, saved_, error);
    Rendering rendering = Rendered(std::move(spare_));
    if (!Ucf_WriteFileAtomically(path_, rendering.text, error)) {
        spare_ = std::move(rendering.text);
        return false;
    }
    spare_ = std::move(saved_);
    saved_ = std::move(rendering.text);
    MarkSaved(std::move(rendering));
    return true;
}

bool Ucf_Document::SaveAs(const std::string& path, std::string& error) {
    const std::string old = path_;
    path_ = path;
    if (Save(error)) {
        file_->SetFile(path);
        return true;
    }
    path_ = old;
    return false;
}
