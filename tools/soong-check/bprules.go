// SPDX-License-Identifier: Apache-2.0

package main

import (
	"fmt"
	"strings"

	"github.com/google/blueprint/parser"
)

// The properties whose flags Android 15's rules judge, at any depth of a module (arch, target,
// multilib and the like): what a module passes to the compiler itself.
var judgedFlagProperties = []string{"cflags", "cppflags", "conlyflags", "asflags"}

// android15ModuleRules holds every module of the project's Android.bp files to the Android.bp
// rules of Android 15 that the 2020 build system lacks (android15.go): the clang property and
// the flags a module may not set. Each failure names the file, the module, the property and
// the rule's source line.
func android15ModuleRules(illegalFlags []string) []string {
	var failures []string
	for _, module := range projectDefs {
		name := module.Type
		if property, ok := module.GetProperty("name"); ok {
			if s, ok := property.Value.Eval().(*parser.String); ok {
				name = s.Value
			}
		}
		report := func(pos fmt.Stringer, property, message, source string) {
			failures = append(failures, fmt.Sprintf("%s: module %q: %s: %s (%s %s)",
				pos, name, property, message, android15, source))
		}
		walkProperties(module.Properties, "", func(property *parser.Property, qualified string) {
			switch {
			case property.Name == "clang":
				report(property.ColonPos, qualified, clangPropertyMessage, clangPropertySource)
			case contains(judgedFlagProperties, property.Name):
				for _, s := range stringsOf(property.Value) {
					flag := strings.TrimSpace(s.Value)
					for _, rule := range android15FlagRules {
						if message := rule.check(flag, illegalFlags); message != "" {
							report(s.LiteralPos, qualified, message, rule.source)
							break
						}
					}
				}
			}
		})
	}
	return failures
}

// walkProperties calls visit for every property, nested maps' included, with its dotted name.
func walkProperties(properties []*parser.Property, prefix string, visit func(*parser.Property, string)) {
	for _, property := range properties {
		qualified := prefix + property.Name
		visit(property, qualified)
		if m, ok := property.Value.Eval().(*parser.Map); ok {
			walkProperties(m.Properties, qualified+".", visit)
		}
	}
}
