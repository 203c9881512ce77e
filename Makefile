# One entry point for building, testing and benchmarking Morvane on Linux.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
# The builds' own makes (cmake --build) inherit this: no "Entering directory" line for each.
MAKEFLAGS += --no-print-directory
PREFIX := $(CURDIR)/build/windows/wineprefix
# A recipe's shell in the Wine environment of the build's prefix (cmake/wine-env.sh).
WINE_ENV := . "$(CURDIR)/cmake/wine-env.sh" && wine_env "$(PREFIX)"

.PHONY: test deps native windows wineprefix golden bench fuzz clean

deps:
	@scripts/install-deps.sh

# build/compile_commands.json, where clangd looks, is the native build's.
native: deps
	cmake --preset native
	ln -sfn native/compile_commands.json build/compile_commands.json
	cmake --build --preset native -j $(JOBS)

windows: deps
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS)

# A Wine prefix of the build's own, booted once.
wineprefix: deps
	@$(WINE_ENV) && wine_boot_build

# Every test of both builds; the Windows ones run under Wine. A failed test labelled wine-start
# (it shows windows on the virtual display or has Wine open consoles, and Wine and Xvfb now and
# then fail such a run before or beside the program) runs once more, and each rerun is listed at
# the end; any other failed test, or one that fails twice, fails the run (scripts/ctest-rerun.sh).
test: native windows wineprefix
	@status=0; \
	scripts/ctest-rerun.sh native || status=1; \
	scripts/ctest-rerun.sh windows || status=1; \
	exit $$status

# Paints src/win32/morvane.ico anew from its description, src/win32/morvane_icon.txt, with the
# native build's icongen; commit the two together (the icon_is_current test compares them).
# ICON_PNG=DIR also writes each image there as SIZE.png, to look at.
ICON_PNG ?=
.PHONY: icon
icon: deps
	cmake --preset native
	cmake --build --preset native -j $(JOBS) --target icongen
	$(if $(ICON_PNG),mkdir -p "$(ICON_PNG)")
	build/native/tools/icongen/icongen src/win32/morvane_icon.txt src/win32/morvane.ico $(ICON_PNG)

# Rewrites the golden files under tests/launch/golden, the settings-file dialect's baselines
# under tests/store/dialect and the window as a screen reader reads it, under Wine, in
# tests/win32/golden with what the code makes now, for a change that is meant; review the result
# with git diff before committing it.
golden: deps
	cmake --preset native
	cmake --build --preset native -j $(JOBS) --target launch_tests store_tests
	MORVANE_UPDATE_GOLDEN=1 build/native/tests/launch_tests --gtest_color=no
	MORVANE_UPDATE_GOLDEN=1 build/native/tests/store_tests --gtest_color=no
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS) --target view_tests
	MORVANE_UPDATE_GOLDEN=1 cmake/wine-run.sh "$(PREFIX)" build/windows/tests/view_tests.exe \
	    --gtest_color=no --gtest_filter=AccessibleWindow.TheWindowReadsAsTheBaselineSays
	@git status --short tests/launch/golden tests/store/dialect tests/win32/golden

bench: deps windows wineprefix
	@scripts/build-benchmark.sh
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	@echo "== Start-up of the Windows program, under Wine =="
	@imports() { x86_64-w64-mingw32-objdump -p "$$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr A-Z a-z | sort; }; \
	for bare in bare_window_dlls empty_window same_windows; do \
	    if [ "$$(imports build/windows/morvane.exe)" != "$$(imports build/windows/bench/$$bare.exe)" ]; then \
	        echo "bench/bare_window.cpp and bench/same_windows.cpp must import the DLLs morvane.exe imports ($$bare)" >&2; exit 1; \
	    fi; \
	done; \
	if [ "$$(imports build/windows/bench/bare_window_window_dlls.exe)" != \
	     "$$( { imports build/windows/bench/bare_window.exe; printf 'comctl32.dll\nuxtheme.dll\n'; } | sort)" ]; then \
	    echo "bench/bare_window.cpp must import comctl32 and uxtheme alone beyond the plain build's" >&2; exit 1; \
	fi
	@cmake/wine-run.sh "$(PREFIX)" build/windows/bench/startup_bench.exe build/windows/bench/bare_window.exe \
	    build/windows/bench/bare_window_dlls.exe build/windows/bench/bare_window_window_dlls.exe \
	    build/windows/bench/empty_window.exe build/windows/morvane.exe \
	    build/windows/bench/same_windows.exe
	@echo "== Windows build, under Wine =="
	@$(WINE_ENV) && wine build/windows/bench/store_bench_win.exe
	@$(WINE_ENV) && wine build/windows/bench/launch_bench.exe
	@echo "== Native build =="
	@build/bench/bench/launch_bench
	@build/bench/bench/store_bench

# The tracked C++ sources against the repository's .clang-format: format-check lists every place
# that differs and fails; format rewrites them.
CLANG_FORMAT := clang-format-14
CXX_SOURCES = git ls-files -z '*.cpp' '*.h'
.PHONY: format format-check
format-check:
	@scripts/install-deps.sh $(CLANG_FORMAT)
	@$(CXX_SOURCES) | xargs -0 $(CLANG_FORMAT) --dry-run --Werror || \
	    { echo "These places differ from .clang-format; make format rewrites them." >&2; exit 1; }

format:
	@scripts/install-deps.sh $(CLANG_FORMAT)
	@$(CXX_SOURCES) | xargs -0 $(CLANG_FORMAT) -i

FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps.sh clang libclang-rt-14-dev
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	mkdir -p build/fuzz/corpus build/fuzz/launch-corpus
	build/fuzz/fuzz/store_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=4096 build/fuzz/corpus fuzz/seeds
	build/fuzz/fuzz/launch_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=512 build/fuzz/launch-corpus

clean:
	rm -rf build

# UI scenarios on both backends, headless first, then the real window under Wine.
# SCENARIOS="a.scn dir/*.scn" picks files (default: the project's); OUT=DIR keeps every
# scenario's folder under DIR/headless and DIR/win32.
SCENARIOS ?= tests/scenarios/*.scn
OUT ?=
.PHONY: scenarios screenshots
scenarios: deps wineprefix
	cmake --preset native
	cmake --build --preset native -j $(JOBS) --target uiscript
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS) --target uiscript
	@files=""; for f in $(SCENARIOS); do files="$$files $$(realpath -m "$$f")"; done; \
	status=0; \
	echo "== headless =="; \
	build/native/tools/uiscript/uiscript --backend headless \
	    $(if $(OUT),--out "$(abspath $(OUT))/headless") $$files || status=1; \
	echo "== win32, under Wine =="; \
	cmake/wine-run.sh "$(PREFIX)" build/windows/tools/uiscript/uiscript.exe --backend win32 \
	    $(if $(OUT),--out "$(abspath $(OUT))/win32") $$files || status=1; \
	exit $$status

# One PNG per page of the real window under Wine: build/screenshots/page0.png ... page5.png, and
# screen.png with the window on its 1600x1000 screen, started from the sample settings file
# with a configuration and a pool configuration chosen and a record loaded into each editor
# page, run-token.png: the run page with a token configuration chosen, and launched.png: the
# output page after the launch of the sample's "Rig A". The program runs from C:\Morvane in the
# Wine prefix, the folder the user guide suggests, so the pictures show the paths a user sees.
# At the screen's own DPI the guide's pictures (GUIDE_PICTURES: picture, then its name in the
# guide) are copied to docs/images. DPI=144 pictures it on a screen of that DPI (a copy of the
# build's prefix with that LogPixels) and leaves docs/images alone.
DPI ?=
GUIDE_PICTURES := page0:run-page run-token:run-page-token page1:configuration-page \
    page2:pool-page page3:token-page launched:output-page page5:about-page
screenshots: deps wineprefix
	@scripts/install-deps.sh imagemagick
	cmake --preset windows
	cmake --build --preset windows -j $(JOBS) --target pageshots
	rm -rf build/screenshots && mkdir -p build/screenshots
	@prefix="$(PREFIX)"; \
	if [ -n "$(DPI)" ]; then prefix=$$(cmake/wine-dpi-prefix.sh "$(PREFIX)" "$(DPI)") || exit 1; fi; \
	rm -rf "$$prefix/drive_c/Morvane" && mkdir -p "$$prefix/drive_c/Morvane" && \
	cp build/windows/tools/pageshots/pageshots.exe "$$prefix/drive_c/Morvane/" && \
	cd build/screenshots && "$(CURDIR)/cmake/wine-run.sh" "$$prefix" 'C:\Morvane\pageshots.exe' . \
	    ../../tests/fixtures/Morvane.ini "Rig A"
	@for bmp in build/screenshots/*.bmp; do \
	    convert "$$bmp" -strip "$${bmp%.bmp}.png" && rm "$$bmp" || exit 1; \
	done
	@ls build/screenshots
	@if [ -z "$(DPI)" ]; then \
	    mkdir -p docs/images && \
	    for picture in $(GUIDE_PICTURES); do \
	        cp "build/screenshots/$${picture%%:*}.png" "docs/images/$${picture#*:}.png" || exit 1; \
	    done; \
	    echo "The user guide's pictures in docs/images are these; git status shows which changed."; \
	fi

# Builds morvane.exe and runs it under Wine (the build's prefix) from build/run, so Morvane.ini
# and the scripts it writes land there. With a display it runs until its window is closed.
# Without one it runs on a virtual display: the window is pictured to build/run/screenshot.png
# and the program is closed again.
RUN_DIR := $(CURDIR)/build/run

define RUN_HEADLESS
wine morvane.exe >/dev/null 2>&1 &
pid=$$!
window=
for attempt in $$(seq 1 240); do
    window=$$(xwininfo -root -tree | awk '/"Morvane\/Launcher/ { print $$1; exit }')
    [ -n "$$window" ] && break
    kill -0 $$pid 2>/dev/null || break
    sleep 0.5
done
status=1
if [ -n "$$window" ]; then
    sleep 3  # let it paint
    import -window "$$window" screenshot.png && status=0
else
    echo "The window did not appear." >&2
fi
kill $$pid 2>/dev/null
wait $$pid 2>/dev/null
wineserver -w
exit $$status
endef
export RUN_HEADLESS

.PHONY: run
run: wineprefix
	@scripts/install-deps.sh x11-utils imagemagick
	cmake --preset windows
	cmake --build --preset windows --target morvane
	mkdir -p $(RUN_DIR)
	cp build/windows/morvane.exe build/windows/morvane.exe.debug $(RUN_DIR)/
	@cd $(RUN_DIR) && $(WINE_ENV) && if [ -n "$$DISPLAY" ]; then \
	    wine morvane.exe; \
	else \
	    xvfb-run -a -s "-screen 0 1600x1000x24" bash -c "$$RUN_HEADLESS" && \
	    echo "Screenshot of the window: $(RUN_DIR)/screenshot.png"; \
	fi
