#pragma once
// An invented disk for the directory tree: drives and folders with their entries, kept in
// memory. Folders are named by their path ("c:\a\b", any case, with or without a final
// separator); entries come back in the order they were added, as a disk gives them.

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "formats/directory_tree.h"
#include "formats/folder_source.h"

class FakeFolders final : public FolderSource {
public:
    struct Item {
        std::string name;
        bool directory;
        int32_t time;
        uint32_t size;
    };

    // Drives that can be selected; a drive with no folder added has an empty root.
    std::string drives = "CD";
    char current = 'C';
    std::string currentDir = "C:\\";
    int listings = 0;  // listFolder calls, to see what is read again

    void add(const std::string& folder, const std::string& name, bool directory, int32_t time = 0,
             uint32_t size = 0) {
        folders_[key(folder)].push_back({name, directory, time, size});
    }
    // Adds every folder on the way to path and the path's last name as a file or folder.
    void addPath(const std::string& path, bool directory = false, uint32_t size = 0) {
        size_t cut = path.find_last_of('\\');
        std::string parent = path.substr(0, cut);
        if (parent.size() > 2) addPathOnce(parent);
        add(parent, path.substr(cut + 1), directory, 0, size);
    }

    char currentDrive() override { return current; }
    bool currentDirectory(char* buffer, int size) override {
        if (static_cast<int>(currentDir.size()) + 1 > size) return false;
        std::memcpy(buffer, currentDir.c_str(), currentDir.size() + 1);
        return true;
    }
    bool setDrive(char letter) override {
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        if (drives.find(letter) == std::string::npos) return false;
        current = letter;
        return true;
    }
    void changeDirectory(const char* path) override { currentDir = path; }
    void listFolder(const char* folder, bool directories, std::vector<ListedName>* out) override {
        ++listings;
        auto it = folders_.find(key(folder));
        if (it == folders_.end()) return;
        for (const Item& item : it->second) {
            if (item.directory != directories) continue;
            out->push_back(ListedName{item.name, item.time, item.size});
        }
    }

private:
    static std::string key(std::string folder) {
        while (folder.size() > 2 && (folder.back() == '\\' || folder.back() == '/'))
            folder.pop_back();
        for (char& c : folder) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return folder;
    }
    void addPathOnce(const std::string& folder) {
        size_t cut = folder.find_last_of('\\');
        std::string parent = folder.substr(0, cut);
        std::string name = folder.substr(cut + 1);
        for (const Item& item : folders_[key(parent)])
            if (item.name == name) return;
        if (parent.size() > 2) addPathOnce(parent);
        add(parent, name, true);
    }
    std::map<std::string, std::vector<Item>> folders_;
};

// A prober that marks nothing: every file is a plain row.
class PlainProber final : public EntryProber {
public:
    explicit PlainProber(bool filesTakeHeight = true) : filesTakeHeight_(filesTakeHeight) {}
    void probe(const DirectoryTree&, EntryNode&) override { ++probes; }
    bool fileRowsTakeHeight() const override { return filesTakeHeight_; }
    int probes = 0;

private:
    bool filesTakeHeight_;
};
