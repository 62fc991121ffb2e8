#include "storage/core/directory_tree.h"

int compareNamesIgnoringCase(const char*, const char*) { return 0; }
bool namesEqualIgnoringCase(const char*, const char*) { return false; }

DirectoryTree::DirectoryTree(FolderSource& source) : source_(source) {}
DirectoryTree::~DirectoryTree() {}
DriveNode* DirectoryTree::findDrive(char) const { return nullptr; }
void DirectoryTree::expandDrive(DriveNode*) {}
void DirectoryTree::collapseDrive(DriveNode*) {}
void DirectoryTree::expandDirectory(EntryNode*) {}
void DirectoryTree::collapseDirectory(EntryNode*) {}
EntryNode* DirectoryTree::findSibling(EntryNode*, const char*) const { return nullptr; }
EntryNode* DirectoryTree::findChild(EntryNode*, const char*) const { return nullptr; }
char DirectoryTree::driveLetterOf(const EntryNode*) const { return 0; }
bool DirectoryTree::nodePath(char*, int, const EntryNode*) const { return false; }
bool DirectoryTree::openPath(const char*) { return false; }
void DirectoryTree::layoutRows(EntryProber&) {}
void DirectoryTree::restoreSavedFolder() {}
void DirectoryTree::addReference(EntryNode**) {}
void DirectoryTree::removeReference(EntryNode**) {}
void DirectoryTree::freeNode(EntryNode*) {}
void DirectoryTree::readFolder(DriveNode*, EntryNode*, const char*) {}
void DirectoryTree::layoutLevel(EntryNode*, EntryProber&) {}
void DirectoryTree::clearReferencesInto(EntryNode*) {}
