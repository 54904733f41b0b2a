/*
 * Runs the seat face pass. It empties short face fields, downloads each remaining web address,
 * checks the bytes by size and leading signature, and stores them as a per-seat file in the
 * program folder. It then points each seat's face control at that file. storeFace and faceFile
 * share the naming of faceFileName and the same size and signature tests. Without a connection no
 * download happens, and without a folder nothing is written or found, but faces still hide or show
 * by address.
 */
#include "view/PokerFaces.h"

#include "view/SeatDisplayControls.h"

#include <array>
#include <cctype>
#include <exception>
#include <fstream>

namespace vantor {

namespace {

// startsWith compares leading bytes against these; faceFile sizes its read buffer by the longer
// PNG signature so one read covers both tests.
constexpr std::array<unsigned char, 3> JpegSignature = {0xFF, 0xD8, 0xFF};
constexpr std::array<unsigned char, 8> PngSignature = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};

template <std::size_t N>
bool startsWith(std::span<const unsigned char> bytes, const std::array<unsigned char, N>& signature)
{
    // Input shorter than the signature, including empty input, never matches, so an empty download
    // is refused.
    if (bytes.size() < N) return false;
    for (std::size_t i = 0; i < N; ++i)
        if (bytes[i] != signature[i]) return false;
    return true;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    // Only the text side is lowered, so the prefix must be given in lower case.
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

} // namespace

void PokerFaces::cleanFaceFields(TableRecord& record)
{
    // Seats are numbered from 1; seatField maps the face field base and a seat to that seat's
    // record field.
    for (int seat = 1; seat <= field::SeatCount; ++seat) {
        const int f = field::seatField(field::SeatFaces, seat);
        if (record[f] == "0") record.set(f, "");
        // Any value of four characters or fewer counts as no address, so the pass below hides that
        // seat's face.
        if (record[f].size() <= 4) record.set(f, "");
    }
}

bool PokerFaces::isFacePicture(std::span<const unsigned char> bytes)
{
    if (bytes.size() > MaxFaceBytes) return false;
    return startsWith(bytes, JpegSignature) || startsWith(bytes, PngSignature);
}

bool PokerFaces::isWebAddress(std::string_view address)
{
    return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
}

std::string PokerFaces::faceFileName(int seat)
{
    return "\\Seat" + std::to_string(seat) + ".jpg";
}

bool PokerFaces::storeFace(int seat, std::span<const unsigned char> bytes)
{
    // Refused bytes return before anything is opened, so the existing face file stays as it was.
    if (!m_folder || !isFacePicture(bytes)) return false;
    // An empty path from resolve means the name could not be placed in the folder.
    const std::filesystem::path target = m_folder->resolve(faceFileName(seat));
    if (target.empty()) return false;
    // Writing to a sibling ".part" file and renaming it afterwards keeps a half-written face file
    // from ever sitting under the real name.
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // close flushes, so checking the stream after it catches both write and flush failures;
        // the partial file is then removed.
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    // rename replaces the existing face file; on failure the temporary is removed and the old file
    // stays.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> PokerFaces::faceFile(int seat) const
{
    if (!m_folder) return std::nullopt;
    const std::filesystem::path path = m_folder->resolve(faceFileName(seat));
    if (path.empty()) return std::nullopt;
    std::error_code error;
    // The size check runs before opening, so empty or oversized files are refused without being
    // read.
    const auto size = std::filesystem::file_size(path, error);
    if (error || size == 0 || size > MaxFaceBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::array<unsigned char, PngSignature.size()> head{};
    in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()));
    // gcount is how many bytes the read really got; a file shorter than a signature gives a short
    // span and fails both tests.
    const auto got = static_cast<std::size_t>(in.gcount());
    if (!startsWith(std::span<const unsigned char>(head.data(), got), JpegSignature) &&
        !startsWith(std::span<const unsigned char>(head.data(), got), PngSignature))
        return std::nullopt;
    return path;
}

void PokerFaces::AmPokerFaces(TableRecord& record, WindowModel& form)
{
    // Seat 0 means the record names no seat for this player, so no display position can be
    // computed and the window is left alone.
    const int own = record.ownSeat();
    if (own == 0) return;
    cleanFaceFields(record);
    for (int seat = 1; seat <= 9; ++seat) {
        // The control is chosen by display position relative to the own seat, while the field and
        // the file go by seat number.
        Control& face = form[seatctl::at(seatctl::Faces, displayPositionOfSeat(seat, own))];
        const std::string& address = record[field::seatField(field::SeatFaces, seat)];
        if (address.empty()) {
            face.visible = false;
            continue;
        }
        if (m_connection && isWebAddress(address)) {
            try {
                // The result is ignored: a refused or failed store leaves the older file, which
                // faceFile then picks up.
                storeFace(seat, m_connection->getBytes(address));
            } catch (const std::exception&) {
                // A failed download keeps the seat's previous file; the other seats go on.
            }
        }
        // With no usable file the picture keeps its last value but is still made visible.
        if (const auto file = faceFile(seat)) face.picture = "file:" + file->string();
        face.visible = true;
    }
    form.touch();
}

} // namespace vantor
