# Set-up and entry points. `make test` and `make demo` work on a fresh Debian machine.
PACKAGES := build-essential cmake pkg-config ccache libgtest-dev libgmock-dev libbenchmark-dev \
            libpolyclipping-dev nlohmann-json3-dev libfmt-dev
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps test bench demo clean

deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

build/test/CMakeCache.txt: | deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DVANTREL_SANITIZE=ON

test: deps build/test/CMakeCache.txt
	cmake --build build/test -j $(JOBS)
	cd build/test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

build/release/CMakeCache.txt: | deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DVANTREL_BENCH=ON -DVANTREL_TESTS=OFF

bench: deps build/release/CMakeCache.txt
	cmake --build build/release -j $(JOBS)
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b" || exit 1; done

# The sample runs on a copy in the build tree, so the committed files stay as they are.
demo: deps build/release/CMakeCache.txt
	cmake --build build/release -j $(JOBS) --target vantrel
	rm -rf build/demo && mkdir -p build && cp -r examples/Demo build/demo
	cd build/demo && ../release/app/vantrel --board Demo.PcbDoc --library Demo.PcbLib commands

clean:
	rm -rf build
