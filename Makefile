# Set-up and entry points. `make test` and `make demo` work on a fresh Debian machine.
PACKAGES := build-essential cmake pkg-config ccache libgtest-dev libgmock-dev libbenchmark-dev libzip-dev \
            libpolyclipping-dev nlohmann-json3-dev libfmt-dev libfreetype-dev fonts-dejavu-core \
            hershey-fonts-data libhersheyfont-dev libssl-dev libmimalloc-dev libxxhash-dev python3
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# `make fuzz`: every fuzz target built with clang and run for FUZZ_SECONDS each, FUZZ_PARALLEL at once.
FUZZ_PACKAGES := clang libclang-rt-14-dev
FUZZ_SECONDS ?= 60
FUZZ_PARALLEL ?= 1
FUZZ_TARGETS ?= registry_text registry_file string_list csv_records idf_text numbers_dates geometry \
                idf_reader sw_document project_file board_file sw_session xref_file height_file \
                step_text step_bundle vault_file user_protect

.PHONY: deps fuzz-deps test test-release bench demo fuzz clean

define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

fuzz-deps:
	$(call install_missing,$(FUZZ_PACKAGES))

# The sanitized pass compiles without optimisation: that halves its compile work, and its tests, short as
# they are, take longer by less than the compiler saves. The release pass keeps the optimiser's reading.
build/test/CMakeCache.txt: | deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" -DVANTREL_SANITIZE=ON

# With VANTREL_FULL_CHECK=1 (CI sets it) the suite runs once more in a release build without
# sanitizers, where freed memory is handed out again at once and the optimiser takes the code at its
# word: a test that passes only under the sanitizers fails there. Tests labelled `large` (input large
# only to exercise scale) run in that pass alone.
test: deps build/test/CMakeCache.txt
	cmake --build build/test -j $(JOBS)
	cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -LE large
	@if [ "$(VANTREL_FULL_CHECK)" = 1 ]; then $(MAKE) --no-print-directory test-release; fi

# The release pass also builds the benchmark programs, over the area libraries it builds anyway, without
# running them: a benchmark that no longer compiles fails the check. A build folder configured before
# they were part of it is configured again with them.
build/test-release/CMakeCache.txt: | deps
	cmake -S . -B build/test-release -DCMAKE_BUILD_TYPE=Release -DVANTREL_BENCH=ON

test-release: deps build/test-release/CMakeCache.txt
	@grep -q '^VANTREL_BENCH:BOOL=ON$$' build/test-release/CMakeCache.txt || \
	  cmake -S . -B build/test-release -DVANTREL_BENCH=ON
	cmake --build build/test-release -j $(JOBS)
	cd build/test-release && ctest --output-on-failure -j $(JOBS)

build/release/CMakeCache.txt: | deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVANTREL_BENCH=ON -DVANTREL_TESTS=OFF

# One program per area folder of bench/ (bench/support holds shared helpers); a program left in the
# build folder by an older layout is not run.
bench: deps build/release/CMakeCache.txt
	cmake --build build/release -j $(JOBS)
	@for dir in bench/*/; do area=$$(basename "$$dir"); [ "$$area" = support ] && continue; \
	  b=build/release/bench/bench_$$area; echo "== $$b"; "$$b" || exit 1; done

# The sample runs on a copy in the build tree, so the committed files stay as they are. Its settings are
# a copy of the sample's preset, and the simulated SolidWorks and the data folder live in build/demo too,
# so the demo neither reads nor changes the user's own settings or folders.
demo: deps build/release/CMakeCache.txt
	cmake --build build/release -j $(JOBS) --target vantrel
	rm -rf build/demo && mkdir -p build && cp -r examples/Demo build/demo
	cd build/demo && cp Demo.registry.json registry.json && export VANTREL_REGISTRY_FILE="$$PWD/registry.json" \
	  XDG_DATA_HOME="$$PWD/data" XDG_CONFIG_HOME="$$PWD/config" && unset VANTREL_MODEL_FOLDER VANTREL_VAULT_FOLDER && \
	  ../release/app/vantrel --board Demo.PcbDoc --library Demo.PcbLib commands && \
	  ../release/app/vantrel --board Demo.PcbDoc prepare && \
	  ../release/app/vantrel --board Demo.PcbDoc rules && \
	  ../release/app/vantrel --board Demo.PcbDoc --library Demo.PcbLib --model-folder solidworks \
	    run CreateSolidWorksAssembly && \
	  ../release/app/vantrel show-model Demo.SOLIDWORKS_MODEL/Demo.sldasm && \
	  ../release/app/vantrel show-model Demo.SOLIDWORKS_MODEL/DemoOutLine.sldprt

build/fuzz/CMakeCache.txt: | deps fuzz-deps
	CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_FUZZ=ON -DVANTREL_TESTS=OFF

fuzz: deps fuzz-deps build/fuzz/CMakeCache.txt
	cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	tests/fuzz/RunTargets.sh build/fuzz $(FUZZ_SECONDS) $(FUZZ_PARALLEL) $(FUZZ_TARGETS)

clean:
	rm -rf build
