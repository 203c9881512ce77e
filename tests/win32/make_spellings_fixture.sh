#!/bin/sh
# Makes FOLDER/Launcher reachable by two more spellings for the launch tests of the Windows build
# (programs under Wine cannot make links or drive letters themselves): FOLDER/Linked, a symbolic
# link to it, and the drive M:, which the Wine prefix PREFIX maps to FOLDER.
set -e
prefix=$1
folder=$2
rm -rf "$folder"
mkdir -p "$folder/Launcher" "$folder/Other"
ln -s Launcher "$folder/Linked"
mkdir -p "$prefix/dosdevices"
ln -sfn "$folder" "$prefix/dosdevices/m:"
