#include "libraries/loadsave.hpp"

#include "libraries/library.hpp"
#include "libraries/print.hpp"
#include "libraries/save_writer.hpp"
#include "platform/core/report.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace morvane {

void keepDamaged(Files& files, std::string_view name, std::string_view reason,
                 const std::optional<std::string>& text) {
    std::string kept = fmt::format("{}.damaged", name);
    for (int number = 2; files.exists(kept) && (!text || files.read(kept) != text); ++number)
        kept = fmt::format("{}.damaged.{}", name, number);

    // Renaming needs neither space on the disk nor the right to read the file.
    std::error_code error;
    std::filesystem::rename(files.pathOf(name), files.pathOf(kept), error);
    if (error)
        report(
            fmt::format("{} is damaged ({}) and could not be kept aside: {}", name, reason, error.message()));
    else
        report(fmt::format("{} is damaged ({}); it is kept as {}", name, reason, kept));
}

const std::string& DeferredText::get() const {
    std::call_once(isMade_, [this] {
        text_ = make_();
        make_ = nullptr;
    });
    return text_;
}

Loadsave::Loadsave(Files& files, const Print& print)
    : files_(files), print_(print), writer_(std::make_unique<SaveWriter>(files)) {}

Loadsave::~Loadsave() = default;

bool Loadsave::saveTable(const Json& value, std::string_view name, Folder folder) {
    const std::string text = encodeJson(value);
    if (folder == Folder::Documents)
        return writer_->writeNow(name, text);
    return writeText(files_, name, text, folder);
}

void Loadsave::saveTogether(Texts texts) {
    writer_->submit(std::move(texts));
}

void Loadsave::saveTogether(Records records) {
    writer_->submit(std::move(records));
}

bool Loadsave::flush() {
    return writer_->flush();
}

Json Loadsave::loadTable(std::string_view name, Folder folder) {
    const auto text = read(name, folder);
    if (!text) {
        print_(fmt::format("WARNING: {} {}", folder == Folder::Resource ? "not exists" : "can't load", name));
        return nullptr;
    }
    Json value = decodeJson(*text);
    return value.is_discarded() ? Json() : std::move(value);
}

bool Loadsave::exists(std::string_view name) {
    return writer_->hasUnwritten(name) || files_.exists(name);
}

bool Loadsave::removeFile(std::string_view name, Folder folder) {
    if (folder == Folder::Documents && !flush())
        return false;
    return !files_.remove(name, folder);
}

void Loadsave::keepDamaged(std::string_view name, std::string_view reason) {
    morvane::keepDamaged(files_, name, reason, read(name, Folder::Documents));
}

std::optional<std::string> Loadsave::read(std::string_view name, Folder folder) {
    if (folder == Folder::Documents) {
        if (auto text = writer_->unwritten(name))
            return text;
    }
    return files_.read(name, folder);
}

} // namespace morvane
