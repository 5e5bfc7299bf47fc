// The settings file of key sets: section "Options" with the pause of
// ordered sets, then one section per stored set, CR LF lines, code page 932
// (or UTF-8 or UTF-16LE, as an editor saved it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/rapidkey/item.h"
#include "core/rapidkey/profile_reader.h"
#include "core/text/file_encoding.h"

namespace q17::rapidkey {

using text::ByteOrderMark;
using text::DetectEncoding;
using text::FileEncoding;

// Values are read into a 2048-byte buffer: at most this many bytes.
constexpr std::size_t kMaxValueBytes = 2047;

// The pause every read leaves when the file holds none above 0.
constexpr std::int32_t kDefaultOptionWait = 40;

// The form in which the text of a file in that encoding is held: the bytes
// of a code page 932 file as they are, any other file as UTF-8, so that
// every character it holds is kept.
TextForm TextFormOf(FileEncoding encoding);

// What a read of the file gave.
struct FileText {
    std::string text;    // in the encoding's text form; empty for a missing file
    std::string failure; // why a file that exists could not be read
    FileEncoding encoding = FileEncoding::Cp932;

    bool operator==(const FileText&) const = default;
};

// Where the file's text comes from and goes to, in the encoding the file is
// kept in.
class ItemFileStore {
  public:
    virtual ~ItemFileStore() = default;
    virtual FileText ReadAll() = 0;
    // Replaces the file with this text (in the encoding's text form) so
    // that a failure leaves the old file whole. Returns an empty text on
    // success, else the reason (code page 932).
    virtual std::string ReplaceAll(std::string_view text, FileEncoding encoding) = 0;
};

// The written form of the option and the list.
std::string FormatItemFile(std::int32_t optionWait, const ItemList& items);

// Appends the items of a file's text to items and updates optionWait.
void ParseItemFile(std::string_view text, TextForm form, std::int32_t& optionWait, ItemList& items);

// The settings file over one run of the program. A file that exists but
// cannot be read (locked by another program, no access) is never replaced
// in that run, so that the sets it holds are not lost. The list's names are
// held in the text form of the file they were read from and written back
// in its encoding.
class ItemFile {
  public:
    explicit ItemFile(ItemFileStore& store) : store_(store) {}

    // Appends the file's items to items and updates optionWait. Returns why
    // the file could not be read, the first time only.
    std::string Read(std::int32_t& optionWait, ItemList& items);

    // The text form of the names that the last read gave.
    TextForm form() const { return TextFormOf(seen_.encoding); }

    // True when the file on disk is no longer the one last read or written
    // (another program changed, made or removed it); a file that cannot be
    // read now counts as unchanged, its write tells what is wrong.
    bool ChangedOnDisk();

    // Replaces the file with the option and the list, unless a read failed
    // in this run. Returns the store's reason when the file could not be
    // replaced.
    std::string Write(std::int32_t optionWait, const ItemList& items);

  private:
    ItemFileStore& store_;
    FileText seen_; // the file as last read or written
    bool unreadable_ = false;
};

} // namespace q17::rapidkey
