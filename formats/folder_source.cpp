/*
 * Gives every FolderSource a default listing that reads the whole folder on the first readSome
 * call, then hands its names out count at a time.
 */
#include "formats/folder_source.h"

#include <algorithm>
#include <utility>

namespace {

// A folder listed whole with listFolder when its first part is asked for.
class WholeFolderListing final : public FolderListing {
public:
    WholeFolderListing(FolderSource& source, const char* folder)
        : source_(source), folder_(folder) {}

    bool readSome(int count, std::vector<ListedName>* folders,
                  std::vector<ListedName>* files) override {
        if (!listed_) {
            listed_ = true;
            // Both calls append to names_, so indices below folderCount_ are the subdirectories,
            // all before the first file.
            source_.listFolder(folder_.c_str(), true, &names_);
            folderCount_ = names_.size();
            source_.listFolder(folder_.c_str(), false, &names_);
        }
        for (; count > 0 && next_ < names_.size(); --count, ++next_)
            (next_ < folderCount_ ? folders : files)->push_back(std::move(names_[next_]));
        // With 3 folders, 5 files and count 4, the first call moves out 3 folders and 1 file and
        // gives true; the second moves 4 files and gives false.
        return next_ < names_.size();
    }

private:
    FolderSource& source_;
    std::string folder_;
    bool listed_ = false;
    std::vector<ListedName> names_;
    size_t folderCount_ = 0;
    size_t next_ = 0;
};

}  // namespace

std::unique_ptr<FolderListing> FolderSource::startListing(const char* folder, ReadMode) {
    return std::unique_ptr<FolderListing>(new WholeFolderListing(*this, folder));
}
