# The two commands of the README:
#   make play   installs what is missing, builds, writes the sample data and starts the game
#   make test   installs what is missing, builds with the sanitizers and runs every test
JOBS ?= $(shell nproc)
WERROR := $(if $(CI),ON,OFF)

.PHONY: play test deps build build-test data clean

deps:
	@tools/install-deps.sh

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTFX_TESTS=OFF -DTFX_BENCH=OFF
	cmake --build build -j $(JOBS)

data: build
	@if [ -f build/bin/datakit ]; then build/bin/datakit data build/game; fi

play: data
	cd build/game && ./TFX

build-test: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTFX_SANITIZE=ON -DTFX_WERROR=$(WERROR) -DTFX_BENCH=OFF
	cmake --build build-test -j $(JOBS)

test: build-test
	cd build-test && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf build build-test build-bench
