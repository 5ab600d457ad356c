#pragma once

// The USB stick of the hosts: a folder of the computer (of the browser's file system on
// the web page). Every back end sets the folder its user chose (or none) and implements
// the stick functions of the host boundary with these, which reach no file outside the
// folder. They report HostStickStatus values.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The folder that is the stick; empty: no stick inserted.
void SetStickFolder(const std::string& path);
const std::string& StickFolder();

// Called after a file was written onto the stick with its path (the web page offers it
// for download); null for none.
void SetStickWriteObserver(std::function<void(const std::string& path)> observer);

// A name a file may have on the stick: letters, digits, '_', '-', ' ' and '.', not
// starting with '.', at most 64 characters. Names from the stick's listing that are not
// plain are not offered, so a name never leads outside its folder.
bool StickNameIsPlain(const std::string& name);

bool StickFolderPresent();
int StickFolderListFiles(const std::string& folder, std::vector<std::string>& names);
int StickFolderReadFile(const std::string& folder, const std::string& name, std::size_t limit,
                        std::vector<std::uint8_t>& data);
int StickFolderWriteFile(const std::string& folder, const std::string& name,
                         const std::vector<std::uint8_t>& data);
int StickFolderMakeFolder(const std::string& folder);
