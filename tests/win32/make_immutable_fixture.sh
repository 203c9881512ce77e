#!/bin/sh
# Makes FOLDER/miner.conf a file that nobody may change (the Linux immutable attribute), for the
# launch test of the Windows build; with "remove" as the second argument, takes it away again.
set -e
folder=$1
if [ -e "$folder/miner.conf" ]; then chattr -i "$folder/miner.conf"; fi
rm -rf "$folder"
if [ "${2:-}" = remove ]; then exit 0; fi
mkdir -p "$folder"
printf 'Host=old' > "$folder/miner.conf"
chattr +i "$folder/miner.conf"
