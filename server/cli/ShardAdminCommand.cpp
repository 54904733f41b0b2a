/*
 * Turns the arguments of "admin --shard-map FILE ..." into a run of one admin command on one
 * shard's data folder. runShardAdminCommand loads the map with loadShardMap and passes the rest of
 * the arguments to planShardAdmin. planShardAdmin reads nothing from disk; it settles the room and
 * its owning shard, then returns an error, a which-shard answer, or the command to run. Only a
 * plan that carries a command and names a folder present on this machine reaches runAdminOnFolder.
 * Exit code 2 marks bad usage, and 1 marks a problem with the map or the folder.
 */
#include "server/cli/ShardAdminCommand.h"

#include "server/cli/AdminCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace vantor::server {

namespace {

// A refused plan carries only the code and the message: shard stays null and command stays empty.
ShardAdminPlan refused(int exitCode, std::string message)
{
    ShardAdminPlan plan;
    plan.exitCode = exitCode;
    plan.message = std::move(message);
    return plan;
}

// The commands whose first argument is a room code.
bool namesARoom(const std::string& command)
{
    return command == "create-room" || command == "set-table" || command == "add-bot" ||
           command == "remove-bot" || command == "which-shard";
}

} // namespace

ShardAdminPlan planShardAdmin(const ShardMap& map, const std::vector<std::string>& arguments)
{
    // Copied so that a leading --room pair can be stripped before the command word is looked at.
    std::vector<std::string> command = arguments;
    std::string room;
    // Only a "--room CODE" pair in front is taken; a --room further on stays part of the command's
    // own arguments.
    if (command.size() >= 2 && command[0] == "--room") {
        room = command[1];
        command.erase(command.begin(), command.begin() + 2);
    }
    if (command.empty()) return refused(2, "no command given (see VantorRoom --help)");
    // For commands that name a room, that room decides the shard; a --room that names a different
    // room is refused rather than ignored.
    if (namesARoom(command[0])) {
        if (command.size() < 2) return refused(2, command[0] + " needs a room code");
        if (!room.empty() && room != command[1])
            return refused(2, "--room " + room + " and the command's room " + command[1] + " differ");
        room = command[1];
    }
    // Player commands name no room, so without --room there is no way to tell which shard keeps
    // the player.
    if (room.empty())
        return refused(2, command[0] + " names no room: give --room CODE, a room of the shard to run it on "
                                       "(for a player, a room where the player registered)");
    const Shard* shard = map.shardOf(room);
    if (!shard) return refused(1, "no shard of the map owns room " + room);
    // Answered before the data folder is checked, so which-shard works for a shard whose folder
    // the map leaves empty; the folder is appended only when the map gives one.
    if (command[0] == "which-shard") {
        if (command.size() != 2) return refused(2, "usage: which-shard CODE");
        ShardAdminPlan plan;
        plan.shard = shard;
        plan.message =
            room + " " + shard->address + (shard->dataFolder.empty() ? "" : " " + shard->dataFolder) + "\n";
        return plan;
    }
    // create-room is checked against the shard's blocks; any other room of a block is refused with
    // the list of blocks.
    if (command[0] == "create-room" && !shard->blocks.isFirstOfBlock(room))
        return refused(1, "room " + room + " is not the first room of a block of " + shard->address +
                              " (its blocks: " + shard->blocks.text() +
                              "); create-room takes a block's first room");
    if (shard->dataFolder.empty())
        return refused(1, "the shard map gives no data folder for " + shard->address +
                              ", the server of room " + room);
    // A runnable plan has exit code 0, an empty message, a shard, and a non-empty command; the
    // runner tells it from a which-shard answer by the command alone.
    ShardAdminPlan plan;
    plan.shard = shard;
    plan.command = std::move(command);
    return plan;
}

std::optional<ShardMap> loadShardMap(const std::string& file, std::string& error)
{
    // Binary mode hands the file's bytes to the parser without newline translation.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the shard map " + file;
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ShardMap::parse(text.str(), error);
}

int runShardAdminCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.empty()) {
        err << "usage: VantorRoom admin --shard-map FILE [--room CODE] COMMAND ...\n";
        return 2;
    }
    std::string error;
    const auto map = loadShardMap(arguments[0], error);
    if (!map) {
        err << "error: " << error << "\n";
        return 1;
    }
    // arguments[0] was the map file; the plan sees only what follows it.
    const ShardAdminPlan plan = planShardAdmin(*map, {arguments.begin() + 1, arguments.end()});
    if (plan.exitCode != 0) {
        err << "error: " << plan.message << "\n";
        return plan.exitCode;
    }
    // An empty command means which-shard answered; its message already ends with a newline.
    if (plan.command.empty()) {
        out << plan.message;
        return 0;
    }
    // The error_code overload makes a missing or unreadable path count as "not a directory"
    // instead of throwing.
    std::error_code ignored;
    // The map can name folders on other machines; only a folder that exists here can be opened,
    // otherwise the error names the server to run the command on.
    if (!std::filesystem::is_directory(plan.shard->dataFolder, ignored)) {
        err << "error: the rooms of " << plan.shard->address << " are kept in " << plan.shard->dataFolder
            << ", which is not on this machine: run the command there\n";
        return 1;
    }
    return runAdminOnFolder(plan.shard->dataFolder, plan.command, out, err);
}

} // namespace vantor::server
