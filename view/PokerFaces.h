#pragma once

#include "platform/HttpConnection.h"
#include "platform/ProgramFolder.h"
#include "platform/WindowModel.h"
#include "table/link/TableRecord.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

// The face pass of the seats, every thirty seconds. The face fields 112 to 120 (seat k at
// 111 + k) hold the web address of each seat's face picture; "0" or a text of four characters or
// fewer means no face, and such a field is emptied in the record. For each seat in order: no face
// hides the face picture at the seat's display position; otherwise the picture is downloaded over
// the pull connection and written to the face file "Seat<k>.jpg" of the program folder (by seat,
// not by position), and the face picture shows that file. Only http and https addresses are
// fetched, and only a download that is a JPEG or PNG picture of at most MaxFaceBytes replaces the
// file; it is written under a temporary name and renamed, so a failed or refused download keeps
// the previous file, which is then shown. A file that does not hold a picture is not shown: the
// face picture keeps what it showed and is made visible. Without a seat in field 18 the pass does
// nothing.
class PokerFaces
{
public:
    static constexpr std::size_t MaxFaceBytes = 512 * 1024;

    // No connection: every download counts as failed. No folder: nothing is written or shown.
    PokerFaces(HttpConnection* connection, std::optional<ProgramFolder> folder)
        : m_connection(connection), m_folder(std::move(folder))
    {}

    void AmPokerFaces(TableRecord& record, WindowModel& form);

    // Replaces the face file of seat (1 to 9) with bytes when they are a face picture; false
    // (and the file untouched) otherwise or when the file cannot be written.
    bool storeFace(int seat, std::span<const unsigned char> bytes);
    // The face file of seat when it holds a picture.
    std::optional<std::filesystem::path> faceFile(int seat) const;

    // Empties the face fields holding "0" or at most four characters.
    static void cleanFaceFields(TableRecord& record);
    // JPEG (FF D8 FF) or PNG (89 50 4E 47 0D 0A 1A 0A) signature, not empty, at most MaxFaceBytes.
    static bool isFacePicture(std::span<const unsigned char> bytes);
    // An address starting with "http://" or "https://" in any letter case.
    static bool isWebAddress(std::string_view address);
    // "\Seat<k>.jpg", the face file of seat k in the program folder.
    static std::string faceFileName(int seat);

private:
    HttpConnection* m_connection;
    std::optional<ProgramFolder> m_folder;
};

} // namespace vantor
